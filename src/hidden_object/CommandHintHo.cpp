/*
 * Finds the first active search object and sends the hint pointer to its node, which must be a
 * child of the room node bearing the object's name. Every early return comes before the cooldown
 * starts, so a hint with nothing to show costs no waiting.
 */
#include "hidden_object/CommandHintHo.h"

#include "engine/core/Node.h"

#include "hidden_object/GameHOSession.h"
#include "hidden_object/SearchObject.h"
#include "hints/HintCooldown.h"
#include "hints/HintPointer.h"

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
    // A session already gone only skips the zoom-out; the pointer is still launched.
    if (std::shared_ptr<GameHOSession> session = session_.lock()) session->tryUnZoom();

    HintPointer::launch(HintPointer::Kind::Galaxy, roomNode_, kZOrder, node, false);
    HintCooldown::start();
}
