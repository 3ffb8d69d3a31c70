/*
 * Builds a zone that shows a random number as a password and keeps it for later visits. The
 * factory validates the content and fills one data record; initZoomZone restores the solved room,
 * and execute gives a copy of the record to a new window initializer. That initializer calls
 * generateOrGet at the reveal, so no password is drawn before then. Two save keys are in play: the
 * zone id for "solved" and keyInDb for the password itself.
 */
#include "puzzles/generate_password_and_set_open/StrategyGeneratePasswordAndSetOpen.h"

#include <charconv>

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/app/Random.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/ZoneContentReferences.h"
#include "puzzles/generate_password_and_set_open/FieldInitializerGeneratePasswordAndSetOpen.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "windows/IModal.h"

namespace {

// Counts by dividing: 305 becomes 30, then 3, which gives 3 digits, and 0 gives 1. It is meant for
// values from 0 up.
int decimalDigits(int value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A bound written as a whole, non-negative decimal number; anything else is refused (an unreadable bound
// would otherwise draw from a range nobody wrote).
bool readBound(const XmlNode* node, const char* name, int& bound) {
    // An absent bound is no error: the caller's value stays as the default.
    if (!hasAttribute(node, name)) return true;
    const std::string text = attributeOr(node, name);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and is refused, as are an empty text,
    // a number too large for int and "-3", which parses but is negative.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        reportContentError(node, std::string("\"") + name + "\" must be a whole number from 0 up, not \"" +
                                     text + "\"");
        return false;
    }
    // Written only after all checks, so a refused text leaves the bound as it was.
    bound = value;
    return true;
}

}  // namespace

StrategyGeneratePasswordAndSetOpen::StrategyGeneratePasswordAndSetOpen(PasswordRevealData data)
    : data_(std::move(data)) {}

void StrategyGeneratePasswordAndSetOpen::initZoomZone(engine::Node* zoneNode) {
    // Cleared first, so that a zone without a parent does not keep the layer of an earlier room.
    layer_.reset();
    engine::Node* layer = zoneNode ? zoneNode->getParent() : nullptr;
    if (!layer) return;
    layer_ = layer->shared_from_this();
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // Before the first reveal the room keeps the look of its layout.
    if (!db || !db->getBooleanByKey(data_.zoneId)) return;
    Utility::setVisibility(data_.visibleNodes, layer, true);
    Utility::setVisibility(data_.inVisibleNodes, layer, false);
}

void StrategyGeneratePasswordAndSetOpen::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    std::shared_ptr<engine::Node> layer = layer_.lock();
    // The room may be gone by now; the initializer accepts a null layer and then changes the
    // window alone.
    window->setFieldInitializerByTag(std::make_shared<FieldInitializerGeneratePasswordAndSetOpen>(data_, layer.get()),
                                     kInitializerTag);
    if (!window->isOpen()) window->tryOpen();
}

// The saved password wins over a new draw, so one already shown to the player stays valid even if
// the bounds in the content change. An empty saved string counts as not yet drawn.
std::string StrategyGeneratePasswordAndSetOpen::generateOrGet(const PasswordRevealData& data) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    std::string password = db ? db->getStringByKey(data.keyInDb) : std::string();
    if (!password.empty()) return password;
    password = std::to_string(engine::randomInt(data.min, data.max));
    // Saved at once, before anyone sees it. Without a database nothing is kept, and the next call
    // draws again.
    if (db) db->setStringByKey(data.keyInDb, password);
    return password;
}

// Checks in stages and returns a NullStrategyZoomZone at the first stage that fails. The content
// notes come after all checks, so a refused zone leaves none.
std::shared_ptr<IStrategyZoomZone> FactoryStrategyGeneratePasswordAndSetOpen::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    PasswordRevealData data;
    data.zoneId = zoneId;
    bool complete = requireContentAttribute(node, "key_in_db", data.keyInDb);
    if (!node) return std::make_shared<NullStrategyZoomZone>();
    // Each attribute is asked for before "&& complete" is looked at, so one failure does not hide
    // the next.
    complete = requireContentAttribute(node, "path_to_text", data.pathToText) && complete;
    complete = requireContentAttribute(node, "path_to_suffix", data.pathToSuffix) && complete;
    complete = requireContentAttribute(node, "prefix_text", data.prefixText) && complete;
    complete = requireContentAttribute(node, "node_action", data.nodeAction) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    // An attribute can be present and still empty, and a password under an empty key could not be
    // told apart from that of another zone.
    if (data.keyInDb.empty()) {
        reportContentError(node, "\"key_in_db\" is empty: the password needs a save key");
        return std::make_shared<NullStrategyZoomZone>();
    }
    // A bad "min" ends the reading, so "max" is then not looked at.
    if (!readBound(node, "min", data.min) || !readBound(node, "max", data.max))
        return std::make_shared<NullStrategyZoomZone>();
    // Equal bounds pass and leave a single possible password.
    if (data.min > data.max) {
        reportContentError(node, "\"min\" (" + std::to_string(data.min) + ") is above \"max\" (" +
                                     std::to_string(data.max) + ")");
        return std::make_shared<NullStrategyZoomZone>();
    }
    data.visibleNodes = LoaderDependenciesHelper::loadPaths(node, "visible_nodes");
    data.inVisibleNodes = LoaderDependenciesHelper::loadPaths(node, "in_visible_nodes");
    noteWindowNode(node, data.pathToText);
    noteWindowNode(node, data.pathToSuffix);
    noteWindowNode(node, data.nodeAction);
    noteContentReference(node, ContentReferenceKind::TranslationKey, data.prefixText);
    // The note carries the shortest and longest length the password can have: bounds of 5 and 250
    // give 1 and 3 digits.
    noteCodeWritten(node, data.keyInDb, decimalDigits(data.min), decimalDigits(data.max));
    // The record is moved last, since the notes above still read from it.
    return std::make_shared<StrategyGeneratePasswordAndSetOpen>(std::move(data));
}
