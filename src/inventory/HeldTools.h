// The tools the player holds (found and not used), kept beside the save so that building the inventory bar
// costs what the bar shows, not what the content holds.
//
// Derived from the save's found and used flags only, and never saved itself, so it cannot contradict them:
// it reads every tool's two flags when first asked, and again whenever it is asked about another save
// service, another store under the service, other content, or after the save was cleared. In between it is
// the process's DBFollower and follows every write of a tool's flag by reading that tool's two flags back
// through the service that wrote it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "inventory/ToolItem.h"
#include "save/DBService.h"

class DataGame;

class HeldTools : public DBFollower {
public:
    static HeldTools& Instance();
    ~HeldTools() override;

    // Every tool `content` lists that `db` reads as found and not used, in tools-file order.
    std::vector<std::shared_ptr<ToolItem>> held(const DBService& db, const DataGame& content);

private:
    HeldTools();
    void written(const DBService& service, const std::string& key) override;
    void cleared(const DBService& service) override;
    void rebuild(const DBService& db, const DataGame& content);
    static bool holds(const DBService& db, const ToolItem& tool);

    bool built_ = false;
    DBService::Source source_;
    uint64_t content_ = 0;
    // The content's tools, and where each id stands in the file (an id listed twice stands twice).
    std::vector<std::shared_ptr<ToolItem>> tools_;
    std::unordered_map<std::string, std::vector<size_t>> positions_;
    std::set<size_t> held_;
};
