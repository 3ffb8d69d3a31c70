// What brings a room's item to life on the room layout: a zoom zone or an object that gives a tool.
// prepare() is called with the item's node each time the location scene is built; the session activates
// and deactivates the item with the location's states.
#pragma once

namespace engine {
class Node;
}

class IPreparerDesc {
public:
    // A boss zone reports kPreparatorBoss; every other item kPreparatorCommon.
    static constexpr int kPreparatorBoss = 0;
    static constexpr int kPreparatorCommon = 1;

    virtual ~IPreparerDesc() = default;
    virtual void prepare(engine::Node* node) = 0;
    virtual void onActivate() = 0;
    virtual void onDeActivate() = 0;
    virtual void reset() = 0;
    virtual int getTypePreparator() const { return kPreparatorCommon; }
};
