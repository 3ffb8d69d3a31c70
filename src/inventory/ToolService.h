// The tool service: queries tools, reports a found tool, uses a tool, and tells its listeners.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inventory/IListenerToolService.h"
#include "inventory/ToolItem.h"

class ToolService {
public:
    virtual ~ToolService() = default;
    virtual bool canApply(const std::string& toolId) const = 0;
    virtual bool canApply(std::shared_ptr<ToolItem> tool) const = 0;
    virtual std::shared_ptr<ToolItem> getToolItemByID(const std::string& toolId) const = 0;
    virtual bool wasFound(const std::string& toolId) const = 0;
    virtual void onFound(const std::string& toolId) const = 0;
    virtual bool tryApply(std::shared_ptr<ToolItem> tool) const = 0;
    virtual void addListener(std::shared_ptr<IListenerToolService> listener) const = 0;
    virtual void removeListener(std::shared_ptr<IListenerToolService> listener) const = 0;
    // Every held tool (found, not used), in tools-file order.
    virtual std::vector<std::shared_ptr<ToolItem>> getToolInInventary() const = 0;
};
