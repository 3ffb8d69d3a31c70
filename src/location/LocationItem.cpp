/*
 * Pairs a room item's description with its preparer: the description names the node, the preparer
 * does the work on it. Calls are forwarded to the preparer, and a missing half turns them into
 * no-ops or defaults. release() is the shared teardown of the destructor and both assignments.
 */
#include "location/LocationItem.h"

#include "app/Utility.h"

LocationItem::LocationItem(std::shared_ptr<IBaseDesc> desc, std::shared_ptr<IPreparerDesc> preparer)
    : desc_(std::move(desc)), preparer_(std::move(preparer)) {}

// Written out because a declared destructor and copy constructor suppress the implicit move. A
// move would then copy, and destroying the source would reset the preparer still in use here.
LocationItem::LocationItem(LocationItem&& other) noexcept
    : desc_(std::move(other.desc_)), preparer_(std::move(other.preparer_)) {}

LocationItem& LocationItem::operator=(const LocationItem& other) {
    // Without this check, self-assignment would release both objects before copying them.
    if (this != &other) {
        release();
        desc_ = other.desc_;
        preparer_ = other.preparer_;
    }
    return *this;
}

LocationItem& LocationItem::operator=(LocationItem&& other) noexcept {
    if (this != &other) {
        release();
        desc_ = std::move(other.desc_);
        preparer_ = std::move(other.preparer_);
    }
    return *this;
}

LocationItem::~LocationItem() {
    release();
}

void LocationItem::release() {
    // This reset() is the preparer's own; the one on the next line only drops the pointer to it.
    if (preparer_) preparer_->reset();
    preparer_.reset();
    desc_.reset();
}

void LocationItem::onInitLocation(engine::Node* roomNode) {
    if (!desc_ || !preparer_) return;
    if (engine::Node* node = Utility::tryGetNodeFromName(desc_->getNodeName(), roomNode))
        preparer_->prepare(node);
}

void LocationItem::onActivate() {
    if (preparer_) preparer_->onActivate();
}

void LocationItem::onDeactivate() {
    if (preparer_) preparer_->onDeActivate();
}

int LocationItem::getTypePreparator() const {
    return preparer_ ? preparer_->getTypePreparator() : IPreparerDesc::kPreparatorCommon;
}

std::string LocationItem::getNodeName() const {
    return desc_ ? desc_->getNodeName() : std::string();
}
