/*
 * Plays the step of a conversation in which the player takes a tool. init shows the line after a
 * delay, raises the backdrop and arms the tool button; the tap stores the zone's flag, hands out
 * the tool, and then closes the window or notifies the next state's id. end lowers the backdrop
 * again. createDialogState builds the state from its element.
 */
#include "puzzles/dialog_and_get_tools/DialogStateAward.h"

#include "app/Helper.h"
#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "data/XmlContentFile.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzles/dialog_and_get_tools/DialogLabel.h"
#include "puzzles/steps/ZoneLayouts.h"
#include "windows/IModal.h"

DialogStateAward::DialogStateAward(std::string id, bool terminal, std::string zoneId, Desc desc)
    : BaseDialogState(std::move(id), terminal), zoneId_(std::move(zoneId)), desc_(std::move(desc)) {}

void DialogStateAward::init(engine::Node* root, std::shared_ptr<IModal> window) {
    if (engine::Text* main = DialogLabel::prepare(root, desc_.mainTextNode, DialogLabel::kMainFactor)) {
        // States can share this label, so a delayed line still waiting from an earlier one is
        // stopped; otherwise it could overwrite the new text.
        main->stopAllActions();
        std::weak_ptr<engine::Node> label = main->weak_from_this();
        // The line is translated now but set when the delay is over, through a weak pointer
        // because the label may be gone by then.
        main->runAction(engine::Sequence::create(
            engine::DelayTime::create(kLineDelay),
            engine::CallFunc::create([label, line = Translator::Instance().t(desc_.mainText)] {
                if (auto text = std::dynamic_pointer_cast<engine::Text>(label.lock())) text->setString(line);
            })));
    }
    if (engine::Node* backdrop = Utility::tryGetNodeFromName(kBackdrop, root)) backdrop->setVisible(true);
    auto* button = root ? dynamic_cast<engine::Button*>(root->getChildByName(desc_.buttonName)) : nullptr;
    if (!button) return;  // nothing to take: the player can only close the window
    button->loadTextures(desc_.texture, desc_.texture);
    button->setVisible(true);
    button->setTitleText("");
    std::weak_ptr<DialogStateAward> self = weak_from_this();
    std::weak_ptr<IModal> weakWindow = window;
    // The button holds the state and the window weakly: it keeps neither alive, and a tap does
    // nothing once the state is gone.
    button->addTouchEventListener(
        [self, weakWindow](engine::Widget* sender, engine::Widget::TouchEventType type) {
            std::shared_ptr<DialogStateAward> state = self.lock();
            if (type != engine::Widget::TouchEventType::ENDED || !state) return;
            sender->setVisible(false);
            const ServiceProvider& services = ServiceProvider::getInstance();
            if (auto db = services.getDbService()) db->setBooleanByKey(state->zoneId_, true);
            if (auto tools = services.getToolService()) tools->onFound(state->desc_.toolId);
            // Terminal wins: such a state closes the window even if it has a "state_id". A state
            // with neither leaves the window open and the button hidden.
            if (state->isTerminal()) {
                if (std::shared_ptr<IModal> open = weakWindow.lock()) open->tryClose();
            } else if (!state->desc_.nextStateId.empty()) {
                // The pointer locked above keeps this state alive through the call, even if the
                // conversation drops it when moving on.
                state->notify(state->desc_.nextStateId);
            }
        });
}

void DialogStateAward::end(engine::Node* root) {
    if (engine::Node* backdrop = Utility::tryGetNodeFromName(kBackdrop, root)) backdrop->setVisible(false);
}

std::shared_ptr<IDialogState> FactoryDialogStrategyStateAward::createDialogState(
    const rapidxml::xml_node<>* desc, const std::string& zoneId) const {
    std::string id;
    DialogStateAward::Desc award;
    bool complete = requireContentAttribute(desc, "id", id);
    complete = requireContentAttribute(desc, "path_to_main_text_node", award.mainTextNode) && complete;
    complete = requireContentAttribute(desc, "main_text", award.mainText) && complete;
    complete = requireContentAttribute(desc, "path_to_tool", award.buttonName) && complete;
    complete = requireContentAttribute(desc, "tool_id", award.toolId) && complete;
    complete = requireContentAttribute(desc, "texture", award.texture) && complete;
    // A missing attribute gives null and not a placeholder state, so the caller has to check.
    if (!complete) return nullptr;
    award.nextStateId = attributeOr(desc, "state_id");
    ZoneLayouts::noteNodeInWindow(desc, award.mainTextNode);
    ZoneLayouts::noteNodeInWindow(desc, award.buttonName);
    noteContentReference(desc, ContentReferenceKind::TranslationKey, award.mainText);
    noteContentReference(desc, ContentReferenceKind::Tool, award.toolId);
    // Only the number 1 makes the state terminal: 0 is the fallback, and 2 counts as not terminal.
    const bool terminal = Helper::getValFromString<int>(attributeOr(desc, "is_terminal"), 0) == 1;
    return std::make_shared<DialogStateAward>(std::move(id), terminal, zoneId, std::move(award));
}
