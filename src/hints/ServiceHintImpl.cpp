#include "hints/ServiceHintImpl.h"

#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hints/HelperHintService.h"

namespace {
// Tags the frame's hide-after-a-while action, so a newer message can cancel an older one's hide.
constexpr int kMessageActionTag = 0x4d534746;
}  // namespace

void ServiceHintImpl::tryApplyToolOnZoomZone(const std::string&, const std::string&,
                                             engine::Node* node) const {
    showHintWithTime(kWrongToolMessage, node, kWrongToolSeconds);
}

void ServiceHintImpl::showHintWithTime(const std::string& message, engine::Node* node, float seconds) const {
    auto* text = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName(kMessageTextPath, node));
    if (!text || !text->getParent()) return;
    engine::Node* frame = text->getParent();
    // The top of the screen: on a tall window the design's height sits in the middle of a taller view.
    const engine::Director& director = engine::Director::instance();
    const float top = director.getVisibleOrigin().y + director.getVisibleSize().height;
    frame->setPosition(frame->getPosition().x, top - frame->getContentSize().height * 0.5f);
    frame->setLocalZOrder(kFrameZOrder);
    frame->setVisible(true);
    text->setString(Translator::Instance().t(message));
    frame->stopActionByTag(kMessageActionTag);
    auto hide = engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create());
    hide->setTag(kMessageActionTag);
    frame->runAction(hide);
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
