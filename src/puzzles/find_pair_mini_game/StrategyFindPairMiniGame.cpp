/*
 * Connects a zone of the room to the card table: the factory checks the content and builds the
 * strategy, initZoomZone restores the room's look, and execute puts a new table into the window at
 * a tap. initZoomZone has to run before execute, since it finds the room node that the table uses
 * for its solved look, its delays and the layer of its award window. The zone id doubles as the
 * save key, read here and written by the table after a win.
 */
#include "puzzles/find_pair_mini_game/StrategyFindPairMiniGame.h"

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "data/XmlContentFile.h"
#include "engine/core/Node.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/find_pair_mini_game/MiniGameFieldInitializer.h"
#include "puzzles/steps/LoaderDependenciesHelper.h"
#include "windows/IModal.h"

StrategyFindPairMiniGame::StrategyFindPairMiniGame(std::string zoneId, std::vector<std::string> shown,
                                                   std::vector<std::string> hidden, std::string awardToolId,
                                                   std::string awardImage, std::string hintZoneId)
    : zoneId_(std::move(zoneId)),
      shown_(std::move(shown)),
      hidden_(std::move(hidden)),
      awardToolId_(std::move(awardToolId)),
      awardImage_(std::move(awardImage)),
      hintZoneId_(std::move(hintZoneId)) {}

void StrategyFindPairMiniGame::initZoomZone(engine::Node* button) {
    engine::Node* parent = button ? button->getParent() : nullptr;
    // Replaced on each call, even by an empty pointer, so a node of an earlier room is not kept.
    buttonParent_ = parent ? parent->weak_from_this() : std::weak_ptr<engine::Node>();
    if (!parent) return;
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    // An unsolved zone, or one without a database, keeps the look of its layout.
    if (!db || !db->getBooleanByKey(zoneId_)) return;
    Utility::setVisibility(shown_, parent, true);
    Utility::setVisibility(hidden_, parent, false);
}

void StrategyFindPairMiniGame::execute(std::shared_ptr<IModal> window) {
    if (!window) return;
    // The path lists are copied, so the strategy can build another table at the next tap. The room
    // node is passed as null if the room has gone.
    auto game = std::make_shared<MiniGameFieldInitializer>(buttonParent_.lock().get(), zoneId_, shown_, hidden_,
                                                           window, awardToolId_, awardImage_, hintZoneId_);
    // Held weakly here: the window's hold on the initializer decides how long the table lives.
    game_ = game;
    // The initializer goes in before the window opens, so the deal happens with the content that
    // is about to show.
    window->setFieldInitializerByTag(game, kInitializerTag);
    if (!window->isOpen()) window->tryOpen();
}

std::shared_ptr<IStrategyZoomZone> FactoryStrategyFindPairMiniGame::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    // Content that cannot be used gives a NullStrategyZoomZone, so the caller gets an object in
    // every case.
    if (!node) {
        reportContentError(nullptr, "zone " + zoneId + ": find_pair_mini_game needs its parameter element");
        return std::make_shared<NullStrategyZoomZone>();
    }
    std::string awardToolId;
    std::string awardImage;
    std::string hintZoneId;
    bool complete = requireContentAttribute(node, "award_tool_id", awardToolId);
    // The call stands before "&& complete", so a missing first attribute does not stop the check
    // of the others. Swapping the operands would skip them.
    complete = requireContentAttribute(node, "award_image", awardImage) && complete;
    complete = requireContentAttribute(node, "parent_room_id", hintZoneId) && complete;
    if (!complete) return std::make_shared<NullStrategyZoomZone>();
    noteContentReference(node, ContentReferenceKind::Tool, awardToolId);
    noteContentReference(node, ContentReferenceKind::ZoomZone, hintZoneId);
    // These keys are written in code and not in the content, so they have to be noted here for a
    // check to know of them.
    for (const char* text : {MiniGameFieldInitializer::kHintText, "ok", "Your Award!"})
        noteContentReference(node, ContentReferenceKind::TranslationKey, text);
    // Every card needs its button in the zone's window.
    const rapidxml::xml_node<>* zone = node->parent();
    // The layout path belongs to the zone, one level above the parameter element. Without it there
    // is no layout to look in, and the buttons are not noted.
    const std::string window = zone ? attributeOr(zone, "path") : std::string();
    if (!window.empty())
        for (const char* card : MiniGameFieldInitializer::kCardNames)
            noteContentReference(node, ContentReferenceKind::NodeInLayout, card, window);
    // "visible_now_item" lists what a win shows and "closed_items" what it hides; swapped, the
    // solved look would be reversed. The strings are moved only now, after the notes above have
    // read them.
    return std::make_shared<StrategyFindPairMiniGame>(zoneId, LoaderDependenciesHelper::loadPaths(node, "visible_now_item"),
                                                      LoaderDependenciesHelper::loadPaths(node, "closed_items"),
                                                      std::move(awardToolId), std::move(awardImage),
                                                      std::move(hintZoneId));
}
