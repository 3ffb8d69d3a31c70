#include "hidden_object/CommandHintHo.h"

#include "engine/core/Action.h"
#include "engine/fx/ParticleSystem.h"
#include "hidden_object/GameHOSession.h"
#include "hidden_object/SearchObject.h"
#include "hints/TimeSaverHelper.h"

CommandHintHo::CommandHintHo(engine::Node* roomNode, std::vector<std::shared_ptr<SearchObject>> objects,
                             std::weak_ptr<GameHOSession> session)
    : roomNode_(roomNode), objects_(std::move(objects)), session_(std::move(session)) {}

void CommandHintHo::execute() {
    const SearchObject* target = nullptr;
    for (const std::shared_ptr<SearchObject>& object : objects_) {
        if (object->isActive()) {
            target = object.get();
            break;
        }
    }
    if (!target || !roomNode_) return;
    const std::string& name = target->getHiddenObjectDesc().name;
    engine::Node* node = name.empty() ? nullptr : roomNode_->getChildByName(name);
    if (!node) return;
    if (std::shared_ptr<GameHOSession> session = session_.lock()) session->tryUnZoom();

    std::shared_ptr<engine::ParticleSystem> stars = engine::ParticleGalaxy::create();
    stars->setPosition(engine::Vec2(kStartX, kStartY));
    roomNode_->addChild(stars, kZOrder);
    stars->runAction(engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, node->getPosition()),
                                              engine::DelayTime::create(kStaySeconds),
                                              engine::RemoveSelf::create()));
    TimeSaverHelper::Instance().setRestTime(kCooldownSeconds);
}
