/*
 * Keeps an ordered set of positions in the content's tool list, so that a query copies only the
 * held entries. A query rebuilds the set when it is marked unbuilt or when the save source or
 * content identity differs. Between queries, writes reported by the save service update single
 * positions.
 */
#include "inventory/HeldTools.h"

#include "data/DataGame.h"
#include "engine/app/ProcessState.h"

HeldTools& HeldTools::Instance() {
    return engine::ProcessState::get<HeldTools>([] { return new HeldTools(); });
}

HeldTools::HeldTools() {
    DBService::setFollower(this);
}

HeldTools::~HeldTools() {
    DBService::setFollower(nullptr);
}

bool HeldTools::holds(const DBService& db, const ToolItem& tool) {
    return db.getBooleanByKey(tool.getKeyForFound()) && !db.getBooleanByKey(tool.getKeyForUsed());
}

std::vector<std::shared_ptr<ToolItem>> HeldTools::held(const DBService& db, const DataGame& content) {
    if (!built_ || db.source() != source_ || content.identity() != content_) rebuild(db, content);
    std::vector<std::shared_ptr<ToolItem>> result;
    result.reserve(held_.size());
    for (size_t position : held_) result.push_back(tools_[position]);
    return result;
}

void HeldTools::rebuild(const DBService& db, const DataGame& content) {
    // The list and its positions are renewed only for other content; another source or a cleared
    // save needs just the flags read again.
    if (content.identity() != content_) {
        content_ = content.identity();
        tools_ = content.getAllTools();
        positions_.clear();
        for (size_t i = 0; i < tools_.size(); ++i) positions_[tools_[i]->getID()].push_back(i);
    }
    source_ = db.source();
    held_.clear();
    for (size_t i = 0; i < tools_.size(); ++i)
        if (holds(db, *tools_[i])) held_.insert(held_.end(), i);
    built_ = true;
}

void HeldTools::written(const DBService& service, const std::string& key) {
    // Nothing to keep current yet: the next held() reads all the flags.
    if (!built_) return;
    std::string id;
    if (!ToolItem::isFlagKey(key, id)) return;
    if (service.source() != source_) {
        // Another service over values this index may share (two services on one store): read them all again.
        built_ = false;
        return;
    }
    auto found = positions_.find(id);
    if (found == positions_.end()) return;
    // With an id listed at positions 3 and 7, one write updates both; repeating an insert or erase
    // changes nothing.
    for (size_t position : found->second) {
        if (holds(service, *tools_[position]))
            held_.insert(position);
        else
            held_.erase(position);
    }
}

void HeldTools::cleared(const DBService&) {
    built_ = false;
}
