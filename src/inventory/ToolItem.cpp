/*
 * Reads and writes a tool's found and used flags through the database service. Both keys are built
 * as family start, tool prefix, then id, and isFlagKey() undoes that, so all three must keep the
 * same layout. The code here sets flags to true and has no way to clear them.
 */
#include "inventory/ToolItem.h"

#include "app/ServiceProvider.h"
#include "save/KeyForSaveData.h"

namespace {
constexpr const char* kFoundKeyStart = "was_found_tool";
constexpr const char* kUsedKeyStart = "was_used_tool";
}  // namespace

ToolItem::ToolItem(std::string id, std::string image, std::string idZoomZoneForOpenOnClick)
    : id_(std::move(id)),
      image_(std::move(image)),
      idZoomZoneForOpenOnClick_(std::move(idZoomZoneForOpenOnClick)) {}

std::string ToolItem::getKeyForFound() const {
    return kFoundKeyStart + KeyForSaveData::getPrefixTools() + id_;
}

std::string ToolItem::getKeyForUsed() const {
    return kUsedKeyStart + KeyForSaveData::getPrefixTools() + id_;
}

bool ToolItem::isFlagKey(const std::string& key, std::string& id) {
    for (const char* start : {kFoundKeyStart, kUsedKeyStart}) {
        const std::string family = start + KeyForSaveData::getPrefixTools();
        // A key shorter than the family just fails to match. With the prefix "key_prefix_tool",
        // "was_used_toolkey_prefix_toolaxe" gives the id "axe"; on false, id is left as it was.
        if (key.compare(0, family.size(), family) == 0) {
            id = key.substr(family.size());
            return true;
        }
    }
    return false;
}

bool ToolItem::wasFound() const {
    return ServiceProvider::getInstance().getDbService()->getBooleanByKey(getKeyForFound());
}

bool ToolItem::wasUsed() const {
    return ServiceProvider::getInstance().getDbService()->getBooleanByKey(getKeyForUsed());
}

void ToolItem::onFound() const {
    ServiceProvider::getInstance().getDbService()->setBooleanByKey(getKeyForFound(), true);
}

void ToolItem::onUse() const {
    ServiceProvider::getInstance().getDbService()->setBooleanByKey(getKeyForUsed(), true);
}
