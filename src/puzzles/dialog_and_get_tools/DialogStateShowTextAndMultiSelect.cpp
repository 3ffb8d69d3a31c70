/*
 * Runs a conversation step that offers several replies, and builds such steps from XML. The
 * factory copies the attributes into option records; init() writes the option texts, arms their
 * buttons and queues the main line as a timed action on the main label. A finished tap writes the
 * reply and notifies the listeners, which is what brings end() here and init() on the next state.
 * Delayed and touch callbacks hold nodes and the state weakly, since either can be gone by the
 * time they run.
 */
#include "puzzles/dialog_and_get_tools/DialogStateShowTextAndMultiSelect.h"

#include "app/Helper.h"
#include "app/Translator.h"
#include "data/XmlContentFile.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "puzzles/dialog_and_get_tools/DialogLabel.h"
#include "puzzles/steps/ZoneLayouts.h"
#include "windows/IModal.h"

namespace {

std::weak_ptr<engine::Node> watch(engine::Node* node) {
    return node ? node->weak_from_this() : std::weak_ptr<engine::Node>();
}

// Does nothing when the label was not found or has been destroyed before a timer or a tap gets
// here.
void setText(const std::weak_ptr<engine::Node>& label, const std::string& text) {
    if (auto node = std::dynamic_pointer_cast<engine::Text>(label.lock())) node->setString(text);
}

const std::string& t(const std::string& key) {
    return Translator::Instance().t(key);
}

}  // namespace

DialogStateShowTextAndMultiSelect::DialogStateShowTextAndMultiSelect(std::string id, bool terminal,
                                                                     std::vector<DialogMutiSelectDto> options,
                                                                     std::string mainText,
                                                                     std::string mainTextNode)
    : BaseDialogState(std::move(id), terminal),
      options_(std::move(options)),
      mainText_(std::move(mainText)),
      mainTextNode_(std::move(mainTextNode)) {}

void DialogStateShowTextAndMultiSelect::init(engine::Node* root, std::shared_ptr<IModal> window) {
    engine::Text* main = DialogLabel::prepare(root, mainTextNode_, DialogLabel::kMainFactor);
    engine::Text* reply = DialogLabel::prepare(root, DialogLabel::kReplyScroll, DialogLabel::kLineFactor);
    const std::weak_ptr<engine::Node> mainLabel = watch(main);
    const std::weak_ptr<engine::Node> replyLabel = watch(reply);
    if (main) {
        // A line of the previous state that is still waiting is dropped.
        main->stopAllActions();
        const std::string line = t(mainText_);
        if (isTerminal()) {
            // The times add up: the line at 0.5 s, the old reply cleared at 0.5 + 1 = 1.5 s, the
            // close at 1.5 + 2 = 3.5 s. The steps are actions of the main label, so
            // stopAllActions() on it cancels whatever has not run yet, the close included.
            main->runAction(engine::Sequence::create(
                engine::DelayTime::create(kTerminalLineDelay),
                engine::CallFunc::create([mainLabel, line] { setText(mainLabel, line); }),
                engine::DelayTime::create(kReplyStays),
                engine::CallFunc::create([replyLabel] { setText(replyLabel, ""); }),
                engine::DelayTime::create(kTerminalCloseDelay), engine::CallFunc::create([window] {
                    if (window) window->tryClose();
                })));
        } else {
            // The reply chosen in the previous state stays readable until 1.5 + 1 = 2.5 s, because
            // end() leaves the reply label alone and this action clears it.
            main->runAction(engine::Sequence::create(
                engine::DelayTime::create(kLineDelay),
                engine::CallFunc::create([mainLabel, line] { setText(mainLabel, line); }),
                engine::DelayTime::create(kReplyStays),
                engine::CallFunc::create([replyLabel] { setText(replyLabel, ""); })));
        }
    }
    std::weak_ptr<DialogStateShowTextAndMultiSelect> self = weak_from_this();
    for (const DialogMutiSelectDto& option : options_) {
        engine::Text* label = DialogLabel::prepare(root, option.nodeName, DialogLabel::kLineFactor);
        if (label) label->setString(t(option.text));
        auto* button = dynamic_cast<engine::Widget*>(Utility::tryGetNodeFromName(option.pathToBtn, root));
        // An option without a button still shows its text but cannot be chosen; the remaining
        // options are set up as usual.
        if (!button) continue;
        button->setSwallowTouches(false);
        button->addTouchEventListener(
            [self, mainLabel, replyLabel, text = option.text, next = option.nextStateId](
                engine::Widget*, engine::Widget::TouchEventType type) {
                if (type != engine::Widget::TouchEventType::ENDED) return;
                std::shared_ptr<DialogStateShowTextAndMultiSelect> state = self.lock();
                if (!state) return;
                setText(replyLabel, t(text));
                setText(mainLabel, "");
                // Must come last: notify() can reach end(), which replaces this very callback and
                // with it the captured labels and strings. The local shared pointer is not part of
                // the callback, so the state itself survives.
                state->notify(next);
            });
    }
}

// Silences the buttons by replacing their listeners, so a late tap cannot notify for a state that
// is no longer current.
void DialogStateShowTextAndMultiSelect::end(engine::Node* root) {
    for (const DialogMutiSelectDto& option : options_) {
        if (auto* button = dynamic_cast<engine::Widget*>(Utility::tryGetNodeFromName(option.pathToBtn, root)))
            button->addTouchEventListener([](engine::Widget*, engine::Widget::TouchEventType) {});
        if (root)
            if (auto* scroll = root->getChildByName(option.nodeName))
                if (auto* label = dynamic_cast<engine::Text*>(scroll->getChildByName(DialogLabel::kTextName)))
                    label->setString("");
    }
}

std::shared_ptr<IDialogState> FactoryDialogMultiSelect::createDialogState(
    const rapidxml::xml_node<>* desc, const std::string& /*zoneId*/) const {
    std::string id;
    std::string mainNode;
    std::string mainText;
    bool complete = requireContentAttribute(desc, "id", id);
    // The call stands left of && so that it runs even after an earlier failure; with id and
    // main_text both missing, both are looked up before null is returned.
    complete = requireContentAttribute(desc, "path_to_main_text_node", mainNode) && complete;
    complete = requireContentAttribute(desc, "main_text", mainText) && complete;
    if (!complete) return nullptr;
    ZoneLayouts::noteNodeInWindow(desc, mainNode);
    noteContentReference(desc, ContentReferenceKind::TranslationKey, mainText);
    std::vector<DialogMutiSelectDto> options;
    const XmlNode* list = firstChildElement(desc, "options");
    for (const XmlNode* item = firstChildElement(list, "option"); item; item = nextSiblingElement(item)) {
        DialogMutiSelectDto option;
        bool whole = requireContentAttribute(item, "node_name", option.nodeName);
        whole = requireContentAttribute(item, "text", option.text) && whole;
        whole = requireContentAttribute(item, "next_state_id", option.nextStateId) && whole;
        whole = requireContentAttribute(item, "path_to_btn", option.pathToBtn) && whole;
        // One incomplete option discards the whole state, not just that option.
        if (!whole) return nullptr;
        ZoneLayouts::noteNodeInWindow(item, option.nodeName);
        ZoneLayouts::noteNodeInWindow(item, option.pathToBtn);
        noteContentReference(item, ContentReferenceKind::TranslationKey, option.text);
        options.push_back(std::move(option));
    }
    // Only the number 1 makes the state terminal; 2, for instance, does not.
    return std::make_shared<DialogStateShowTextAndMultiSelect>(
        std::move(id), Helper::getValFromString<int>(attributeOr(desc, "is_terminal"), 0) == 1,
        std::move(options), std::move(mainText), std::move(mainNode));
}
