// One interactive thing of a room: its description and its preparer. Copies share both objects, so the
// state of a preparer is shared by every copy of the room's record.
//
// Destroying any LocationItem, a temporary copy included, resets its preparer (a zone drops its current
// strategy until it is prepared again) before letting go of it; so does assigning over it. Moving leaves
// the source empty, and an empty item resets nothing.
#pragma once

#include <memory>
#include <string>

#include "location/IBaseDesc.h"
#include "location/IPreparerDesc.h"

namespace engine {
class Node;
}

class LocationItem {
public:
    LocationItem(std::shared_ptr<IBaseDesc> desc, std::shared_ptr<IPreparerDesc> preparer);
    LocationItem(const LocationItem& other) = default;
    LocationItem(LocationItem&& other) noexcept;
    LocationItem& operator=(const LocationItem& other);
    LocationItem& operator=(LocationItem&& other) noexcept;
    ~LocationItem();

    // Prepares the preparer on the node named by the description (a dotted path under roomNode); an item
    // whose node is missing stays unprepared.
    void onInitLocation(engine::Node* roomNode);
    void onActivate();
    void onDeactivate();
    int getTypePreparator() const;
    std::string getNodeName() const;

    const std::shared_ptr<IBaseDesc>& getDesc() const { return desc_; }
    const std::shared_ptr<IPreparerDesc>& getPreparer() const { return preparer_; }

private:
    void release();

    std::shared_ptr<IBaseDesc> desc_;
    std::shared_ptr<IPreparerDesc> preparer_;
};
