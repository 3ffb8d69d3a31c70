#pragma once

#include <memory>

class ToolItem;

// Told about every tool found and every tool used (the inventory bar rebuilds itself).
class IListenerToolService {
public:
    virtual ~IListenerToolService() = default;
    virtual void onFoundTool(std::shared_ptr<ToolItem> tool) = 0;
    virtual void onUseTool(std::shared_ptr<ToolItem> tool) = 0;
};
