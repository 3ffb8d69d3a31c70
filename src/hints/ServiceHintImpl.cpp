#include "hints/ServiceHintImpl.h"

#include <algorithm>

#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hints/HelperHintService.h"
#include "windows/BaseModal.h"
#include "windows/CacheWindow.h"

namespace {
// Tags the frame's hide-after-a-while action, so a newer message can cancel an older one's hide.
constexpr int kMessageActionTag = 0x4d534746;
// Keeps a showing frame clear of an open close-up as the window is resized and windows open and close.
constexpr const char* kPlaceKey = "message_frame_keeps_clear";

// The world box of what an open close-up shows (its picture, else its frame); false when none is open.
bool openCloseUpBox(engine::Rect& box) {
    std::shared_ptr<IModal> open = CacheWindow::Instance().openWindow();
    auto* modal = dynamic_cast<BaseModal*>(open.get());
    if (!modal) return false;
    for (const char* name : {ServiceHintImpl::kCloseUpPictureName, ServiceHintImpl::kCloseUpFrameName}) {
        engine::Node* node = modal->tryGetNodeFromName(name);
        if (node && node->isVisibleInTree()) {
            box = node->getWorldBoundingBox();
            return true;
        }
    }
    return false;
}

// At the top of the visible area; over an open close-up, wherever the message leaves its picture clear.
void placeFrame(engine::Node& frame) {
    engine::Node* parent = frame.getParent();
    if (!parent) return;
    const engine::Director& director = engine::Director::instance();
    const float bottom = director.getVisibleOrigin().y;
    const float top = bottom + director.getVisibleSize().height;
    // The frame's own height in world units, at its natural size.
    frame.setScale(1.f);
    const float height = frame.getWorldBoundingBox().size.height;
    if (!(height > 0.f)) return;

    float scale = 1.f;
    float centre = top - height * 0.5f;
    engine::Rect closeUp;
    if (openCloseUpBox(closeUp)) {
        const float above = top - closeUp.getMaxY();
        const float below = closeUp.getMinY() - bottom;
        if (above >= height) {
            centre = top - height * 0.5f;
        } else if (below >= height) {
            centre = bottom + height * 0.5f;
        } else {
            // Neither gap holds the whole frame: it shrinks into the larger one rather than cover the picture.
            const float gap = std::max(std::max(above, below), 0.f);
            scale = gap / height;
            centre = above >= below ? top - gap * 0.5f : bottom + gap * 0.5f;
        }
    }
    frame.setScale(scale);
    const engine::Vec2 world = parent->convertToWorldSpace(frame.getPosition());
    const engine::Vec2 local = parent->convertToNodeSpace(engine::Vec2{world.x, centre});
    frame.setPosition(frame.getPosition().x, local.y);
}
}  // namespace

void ServiceHintImpl::tryApplyToolOnZoomZone(const std::string&, const std::string&,
                                             engine::Node* node) const {
    showHintWithTime(kWrongToolMessage, node, kWrongToolSeconds);
}

void ServiceHintImpl::showHintWithTime(const std::string& message, engine::Node* node, float seconds) const {
    auto* text = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(kMessageTextPath, node));
    if (!text || !text->getParent()) return;
    engine::Node* frame = text->getParent();
    placeFrame(*frame);
    frame->setLocalZOrder(kFrameZOrder);
    frame->setVisible(true);
    text->setString(Translator::Instance().t(message));
    frame->stopActionByTag(kMessageActionTag);
    auto hide = engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create());
    hide->setTag(kMessageActionTag);
    frame->runAction(hide);
    // While it shows, the frame follows the window's shape and the close-ups that open and close under it.
    frame->schedule(
        [frame](float) {
            if (frame->isVisible())
                placeFrame(*frame);
            else
                frame->unschedule(kPlaceKey);
        },
        0.f, kPlaceKey);
}

void ServiceHintImpl::hintAfterPlayerDelayed(engine::Node* node,
                                             const std::vector<std::string>& nodeNames) const {
    if (!node) return;
    for (const std::string& name : nodeNames) {
        engine::Node* target = node->getChildByName(name);
        if (!target) continue;
        auto marker = engine::Sprite::create(kMarkerImage);
        node->addChild(marker);
        marker->setPosition(target->getPosition());
        marker->runAction(engine::Sequence::create(engine::DelayTime::create(kMarkerSeconds),
                                                   engine::RemoveSelf::create()));
        HelperHintService::wrap(marker.get());
    }
}
