#include "location/ZoomZone.h"

#include <cassert>

#include "engine/app/Log.h"
#include "engine/ui/Button.h"
#include "hints/ZoomZoneState.h"
#include "location/RegistryComponent.h"
#include "windows/CacheWindow.h"
#include "windows/ModalListener.h"
#include "windows/ZoomZoneModal.h"

ZoomZone::ZoomZone(ZoomZoneDesc&& desc)
    : path_(std::move(desc.path)),
      id_(std::move(desc.id)),
      mainStrategy_(std::move(desc.strategy)),
      passedStrategy_(std::move(desc.strategyWhenPassed)) {}

ZoomZone::~ZoomZone() = default;

void ZoomZone::prepare(engine::Node* node) {
    if (!node) return;
    std::shared_ptr<ZoomZone> self = weak_from_this().lock();
    assert(self && "a ZoomZone must be held by a shared pointer before prepare()");
    if (!self) {
        engine::log("zoom zone \"%s\" is not shared-owned; left unprepared", id_.c_str());
        return;
    }
    node_ = node->weak_from_this();
    currentStrategy_ = mainStrategy_;
    const TypeStrategy type = currentStrategy_ ? currentStrategy_->getTypeStrategy() : TypeStrategy::COMMON;

    window_ = std::make_shared<ZoomZoneModal>(path_, id_, type);
    window_->setFieldInitializerByTag(ZoomZoneState::Instance().createFieldInitializerByZoomZoneID(id_, type),
                                      id_ + ZoomZoneState::kCommonStateTag);
    windowListener_ = std::make_shared<ModalListener>(node->getParent());
    if (currentStrategy_) currentStrategy_->addListenerState(self);

    engine::Node* parent = node->getParent();
    window_->setCurrentLayer(parent ? parent->getParent() : nullptr);
    window_->setSwallowTouches(true);
    window_->addListener(windowListener_);

    if (auto* button = dynamic_cast<engine::Button*>(node)) button->setTitleText("");

    if (currentStrategy_) {
        currentStrategy_->initZoomZone(node);
        currentStrategy_->initZoomZone(node, window_);
    }

    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widget->setTouchEnabled(true);
        // A drag or a pinch that starts on it moves the room instead.
        widget->setReleaseTouchOnDrag(true);
        std::weak_ptr<ZoomZone> weak = self;
        widget->addTouchEventListener([weak](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type != engine::Widget::TouchEventType::ENDED) return;
            if (std::shared_ptr<ZoomZone> zone = weak.lock()) zone->executeOpenZoomZone();
        });
        // What executeOpenZoomZone() would do nothing for shows no hand.
        widget->setPressQuery([weak] {
            std::shared_ptr<ZoomZone> zone = weak.lock();
            return zone && zone->active_ && zone->currentStrategy_ && !CacheWindow::Instance().isOpen();
        });
    }

    RegistryComponent::Instance().addListenerToListTools(self);
}

void ZoomZone::onActivate() {
    active_ = true;
}

void ZoomZone::onDeActivate() {
    active_ = false;
}

void ZoomZone::reset() {
    // Every copy of the room's record resets its zones when it goes, and the copies share their zones. A
    // copy that goes while the zone's button is on screen (a temporary, or the scene of the same room being
    // replaced by a new one that already prepared the zone) must leave the zone as the running scene set it.
    if (std::shared_ptr<engine::Node> node = node_.lock(); node && node->isRunning()) return;
    if (currentStrategy_) currentStrategy_->reset();
    currentStrategy_.reset();
}

int ZoomZone::getTypePreparator() const {
    if (mainStrategy_ && mainStrategy_->getTypeStrategy() == TypeStrategy::BOSS) return kPreparatorBoss;
    return kPreparatorCommon;
}

void ZoomZone::changeOnStateActive() {
    currentStrategy_ = passedStrategy_;
    if (currentStrategy_) currentStrategy_->initZoomZone(node_.lock().get());
}

bool ZoomZone::onTouchAndReturnTrueIfWillHandle(engine::Node* /*node*/, const std::string& /*toolId*/) {
    return false;
}

bool ZoomZone::onTouchActivatorZoomZone(const std::string& zoneId) {
    if (zoneId != id_ || CacheWindow::Instance().isOpen()) return false;
    executeOpenZoomZone();
    return true;
}

void ZoomZone::executeOpenZoomZone() {
    if (CacheWindow::Instance().isOpen() || !active_ || !currentStrategy_) return;
    currentStrategy_->execute(window_);
}
