/*
 * Turns the XML description of a zone's conversation into state objects and plays them in the
 * zone's window. The factory builds the list once and the strategy keeps it; each execute() that
 * goes ahead wraps it in a fresh initializer, which tracks the current state id, the content root
 * and the window for that opening. Choices come back through onPassState(), which ends the current
 * state and starts the one named. State objects are shared between openings, so anything tied to
 * one opening belongs in the initializer.
 */
#include "puzzles/dialog_and_get_tools/StrategyDialogAndGetTools.h"

#include "app/ServiceProvider.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/dialog_and_get_tools/DialogStateAward.h"
#include "puzzles/dialog_and_get_tools/DialogStateShowTextAndMultiSelect.h"
#include "puzzles/steps/DataHolder.h"
#include "puzzles/steps/ZoneLayouts.h"
#include "windows/IModal.h"

FieldInitializerStrategyDialogAndGetTools::FieldInitializerStrategyDialogAndGetTools(
    std::string sourceStateId, std::string zoneId, DialogStates states, std::weak_ptr<IModal> window,
    std::vector<std::string> triggered)
    : currentStateId_(std::move(sourceStateId)),
      states_(std::move(states)),
      zoneId_(std::move(zoneId)),
      window_(std::move(window)),
      triggered_(std::move(triggered)) {}

void FieldInitializerStrategyDialogAndGetTools::setTriggeredVisible(bool visible) const {
    engine::Node* layer = DataHolder::Instance().getLocationLayer();
    if (!layer) return;
    for (const std::string& name : triggered_)
        if (engine::Node* child = layer->getChildByName(name)) child->setVisible(visible);
}

// root_ has to be set before initState(), which hands it to the first state. shared_from_this()
// needs the object to be owned by a shared pointer already, as execute() arranges. addListener()
// does not filter duplicates, so a second call on the same object would deliver each choice twice.
void FieldInitializerStrategyDialogAndGetTools::onInit(engine::Node* root) {
    setTriggeredVisible(false);
    for (const auto& state : states_) state->addListener(shared_from_this());
    root_.reset();
    if (root) root_ = root->weak_from_this();
    initState();
}

// Clearing root_ is what tells onPassState() that the conversation is over; the states live on in
// the strategy and may still reach this listener.
void FieldInitializerStrategyDialogAndGetTools::onDestroy(engine::Node* /*root*/) {
    root_.reset();
    setTriggeredVisible(true);
}

std::shared_ptr<IDialogState> FieldInitializerStrategyDialogAndGetTools::getDialogState(
    const std::string& id) const {
    for (const auto& state : states_)
        if (state->getId() == id) return state;
    return nullptr;
}

void FieldInitializerStrategyDialogAndGetTools::initState() {
    std::shared_ptr<IModal> window = window_.lock();
    if (std::shared_ptr<IDialogState> state = getDialogState(currentStateId_)) {
        // The temporary shared pointer lasts until init() returns, so the raw root stays valid
        // throughout the call.
        state->init(root_.lock().get(), window);
    } else if (window) {
        window->tryClose();
    }
}

void FieldInitializerStrategyDialogAndGetTools::onPassState(const std::string& id) {
    std::shared_ptr<engine::Node> root = root_.lock();
    if (!root) return;  // the window closed: the conversation is over
    // Copied because the caller's string might belong to something that end() destroys.
    const std::string next = id;
    // The old state is found through currentStateId_, so the id may change only after end(). Going
    // from "a" to "b" thus runs end() on "a", then init() on "b"; passing "a" again takes the same
    // state down and shows it anew.
    if (std::shared_ptr<IDialogState> state = getDialogState(currentStateId_)) state->end(root.get());
    currentStateId_ = next;
    initState();
}

StrategyDialogAndGetTools::StrategyDialogAndGetTools(std::string sourceStateId, std::string zoneId,
                                                     DialogStates states, std::vector<std::string> triggered)
    : triggered_(std::move(triggered)),
      sourceStateId_(std::move(sourceStateId)),
      states_(std::move(states)),
      zoneId_(std::move(zoneId)) {}

void StrategyDialogAndGetTools::initZoomZone(engine::Node* zoneNode) {
    // A null zone node clears the room layer, and setTriggeredVisible() then leaves the room
    // alone.
    DataHolder::Instance().setLocationLayer(zoneNode ? zoneNode->getParent() : nullptr);
}

void StrategyDialogAndGetTools::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Without a database the zone counts as unsolved and the window may open.
    if (db && db->getBooleanByKey(zoneId_)) return;
    // Set before tryOpen() so that the window already has its conversation when it opens. The list
    // of states is copied, but its pointers lead to the same state objects.
    window->setFieldInitializerByTag(std::make_shared<FieldInitializerStrategyDialogAndGetTools>(
                                         sourceStateId_, zoneId_, states_, window, triggered_),
                                     kInitializerTag);
    window->tryOpen();
}

FactoryStrategyDialogAndGetTools::FactoryStrategyDialogAndGetTools() {
    // The keys are the accepted values of the "type" attribute. A further type needs an entry here
    // and a mention in the error text of createStrategy().
    factories_["multi_select"] = std::make_shared<FactoryDialogMultiSelect>();
    factories_["tool_award"] = std::make_shared<FactoryDialogStrategyStateAward>();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyDialogAndGetTools::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    // Every failure below yields a NullStrategyZoomZone, so the caller gets an object rather than
    // null.
    const auto notBuilt = [] { return std::make_shared<NullStrategyZoomZone>(); };
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": dialog_and_get_tools needs its parameter element");
        return notBuilt();
    }
    std::string sourceState;
    if (!requireContentAttribute(node, "source_state", sourceState)) return notBuilt();
    std::vector<std::string> triggered = ZoneLayouts::loadPaths(node, "triggered", ZoneLayouts::Where::Room);

    const XmlNode* list = firstChildElement(node, "states");
    if (!list) {
        reportContentError(node, "zone " + zoneId + ": dialog_and_get_tools has no <states>");
        return notBuilt();
    }
    DialogStates states;
    for (const XmlNode* element = firstChildElement(list, "state"); element;
         element = nextSiblingElement(element)) {
        std::string type;
        if (!requireContentAttribute(element, "type", type)) return notBuilt();
        auto factory = factories_.find(type);
        if (factory == factories_.end()) {
            reportContentError(element, "zone " + zoneId + ": dialog state type \"" + type +
                                            "\" is neither \"multi_select\" nor \"tool_award\"");
            return notBuilt();
        }
        const XmlNode* desc = firstChildElement(element, "desc");
        if (!desc) {
            reportContentError(element, "zone " + zoneId + ": dialog state has no <desc>");
            return notBuilt();
        }
        std::shared_ptr<IDialogState> state = factory->second->createDialogState(desc, zoneId);
        if (!state) return notBuilt();
        states.push_back(std::move(state));
    }
    if (states.empty()) {
        reportContentError(list, "zone " + zoneId + ": dialog_and_get_tools has no <state>");
        return notBuilt();
    }
    return std::make_shared<StrategyDialogAndGetTools>(std::move(sourceState), zoneId, std::move(states),
                                                       std::move(triggered));
}
