/*
 * Keeps a random number per key in the database and shows it on a note that tools uncover. The
 * factory checks the XML and notes the code for the checker; initZoomZone makes sure the code
 * exists and sets up the room. execute then gives the window a new initializer, which reads the
 * same code through codeFor. Zones that name the same key share one number.
 */
#include "puzzles/apply_tool_generatetext_move/StrategyApplyToolGenerateTextAndMove.h"

#include "app/Helper.h"
#include "app/ServiceProvider.h"
#include "data/XmlContentFile.h"
#include "engine/app/Random.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/ZoneContentReferences.h"
#include "puzzles/apply_tool_generatetext_move/FieldInitializerApplyToolGenerateTextAndMove.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "puzzles/steps/ToolStepSlot.h"
#include "puzzles/steps/ZoneNodeReferences.h"
#include "windows/IModal.h"

namespace {

// Removes null steps before sorting, so the strategy passes on only real steps, in the order of
// their numbers.
StrategyApplyToolGenerateTextAndMove::Steps sorted(StrategyApplyToolGenerateTextAndMove::Steps steps) {
    std::erase(steps, nullptr);
    LoaderDependenciesHelper::sortByNumber(steps);
    return steps;
}

}  // namespace

StrategyApplyToolGenerateTextAndMove::StrategyApplyToolGenerateTextAndMove(std::string zoneId, std::string key,
                                                                           std::string containerPath,
                                                                           engine::Vec2 endPosition, Steps steps)
    : zoneId_(std::move(zoneId)),
      key_(std::move(key)),
      containerPath_(std::move(containerPath)),
      endPosition_(endPosition),
      steps_(sorted(std::move(steps))) {}

// Returns the stored code, drawing one on first use. With the flag set and "48213" stored, each
// call returns "48213"; with the flag unset or the text empty, a new number is drawn, stored and
// returned. Without a database the result is empty and nothing is stored.
std::string StrategyApplyToolGenerateTextAndMove::codeFor(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    if (!db) return {};
    const std::string generated = key + kGeneratedSuffix;
    std::string code = db->getStringByKey(key);
    // A flag without its code (a store that lost the text) would show a blank note for ever: draw again.
    if (!db->getBooleanByKey(generated) || code.empty()) {
        code = std::to_string(engine::randomInt(kLowestCode, kHighestCode));
        db->setStringByKey(key, code);
        // Written after the text, so the flag is not set before there is a code for it to vouch
        // for.
        db->setBooleanByKey(generated, true);
    }
    return code;
}

void StrategyApplyToolGenerateTextAndMove::initZoomZone(engine::Node* zoneNode) {
    layer_.reset();
    // The result is dropped on purpose: the call draws the code as soon as the room is set up,
    // before the note is first opened. It stands before the layer check, so it happens without a
    // layer too.
    codeFor(key_);
    engine::Node* layer = zoneNode ? zoneNode->getParent() : nullptr;
    if (!layer) return;
    layer_ = layer->shared_from_this();
    ToolStepSlot::showAllSteps(steps_, layer, true);
}

void StrategyApplyToolGenerateTextAndMove::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // Made anew at each tap with the layer of that moment; if the room is gone, the initializer
    // gets null and works on the window alone.
    auto initializer = std::make_shared<FieldInitializerApplyToolGenerateTextAndMove>(
        key_, zoneId_, containerPath_, endPosition_, steps_, layer.get());
    window->setFieldInitializerByTag(initializer, kInitializerTag);
    window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyApplyToolGenerateTextAndMove::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": apply_tool_generatetext_move needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string container;
    std::string x;
    std::string y;
    std::string key;
    bool complete = requireContentAttribute(node, "container_for_text", container);
    // Each call stands left of &&, so all four attributes are checked even after one was found
    // missing.
    complete = requireContentAttribute(node, "endposx", x) && complete;
    complete = requireContentAttribute(node, "endposy", y) && complete;
    complete = requireContentAttribute(node, "generatetextkey", key) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    if (key.empty()) {
        // Every such zone would share (and overwrite) one code under the empty key.
        reportContentError(node, "zone " + zoneId + ": apply_tool_generatetext_move needs a \"generatetextkey\"");
        return std::make_shared<NullStrategyZoomZone>();
    }
    // Both nodes are looked up in the window at opening: for "note", the container "note" that is
    // moved and the label "note.txt" that takes the code.
    ZoneNodeReferences::noteWindowNode(node, container);
    ZoneNodeReferences::noteWindowNode(node, container + ".txt");
    // Keypads may ask for the note's number: the checker pairs them (five digits, see kLowestCode).
    noteCodeWritten(node, key, 5, 5);
    // The position is read as whole numbers and then converted, so "120" becomes 120.0.
    const engine::Vec2 end{static_cast<float>(Helper::getValFromString<int>(x, 0)),
                           static_cast<float>(Helper::getValFromString<int>(y, 0))};
    // key and container are moved here, so the notes for the checker have to come before.
    return std::make_shared<StrategyApplyToolGenerateTextAndMove>(
        zoneId, std::move(key), std::move(container), end, LoaderDependenciesHelper::getDependenciesFromNode(node));
}

std::vector<XmlVocabulary> FactoryStrategyApplyToolGenerateTextAndMove::parameterVocabulary() const {
    // Has to match the four attributes read in createStrategy.
    static constexpr XmlElementRule kParameters[] = {{"", "*", "container_for_text endposx endposy generatetextkey"}};
    return {XmlVocabulary(kParameters), LoaderDependenciesHelper::stepVocabulary()};
}
