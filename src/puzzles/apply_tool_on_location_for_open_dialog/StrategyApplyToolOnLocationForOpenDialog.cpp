/*
 * Joins one room tool puzzle and two dialogs into a single zone. The key under the fake id chooses
 * the dialog, and the zone's own key ends the exchange. A tap goes through execute; the end of the
 * tool's animation goes through onPassStrategy, which opens the second dialog without a tap. Both
 * rely on the node kept at the visit, and onPassStrategy also on the window.
 */
#include "puzzles/apply_tool_on_location_for_open_dialog/StrategyApplyToolOnLocationForOpenDialog.h"

#include "app/ServiceProvider.h"
#include "data/XmlContentFile.h"
#include "puzzles/NullStrategyZoomZone.h"
#include "puzzles/PoolStrategyZoomZone.h"
#include "windows/IModal.h"

namespace {

bool flag(const std::string& key) {
    std::shared_ptr<DBService> db = ServiceProvider::getInstance().getDbService();
    return db && db->getBooleanByKey(key);
}

}  // namespace

StrategyApplyToolOnLocationForOpenDialog::StrategyApplyToolOnLocationForOpenDialog(
    std::shared_ptr<IStrategyZoomZone> applyTool, std::shared_ptr<IStrategyZoomZone> dialogIfNotApplied,
    std::shared_ptr<IStrategyZoomZone> dialogIfApplied, std::string fakeId, std::string zoneId)
    : applyTool_(std::move(applyTool)),
      dialogIfNotApplied_(std::move(dialogIfNotApplied)),
      dialogIfApplied_(std::move(dialogIfApplied)),
      fakeId_(std::move(fakeId)),
      zoneId_(std::move(zoneId)) {}

void StrategyApplyToolOnLocationForOpenDialog::initZoomZone(engine::Node* zoneNode,
                                                            std::shared_ptr<IModal> window) {
    zoneNode_ = zoneNode;
    window_ = window;
    if (!flag(fakeId_)) applyTool_->initZoomZone(zoneNode);
}

void StrategyApplyToolOnLocationForOpenDialog::execute(std::shared_ptr<IModal> window) {
    if (flag(zoneId_)) return;
    // The fake id's key is written when the tool is dropped, not when its animation ends, so a tap
    // during the animation already gets the second dialog.
    const std::shared_ptr<IStrategyZoomZone>& dialog = flag(fakeId_) ? dialogIfApplied_ : dialogIfNotApplied_;
    dialog->initZoomZone(zoneNode_);
    dialog->execute(std::move(window));
}

void StrategyApplyToolOnLocationForOpenDialog::onPassStrategy() {
    // An animation that outlasts the window opens nothing. The tool's key is saved by then, so a
    // later tap reaches the same dialog through execute.
    std::shared_ptr<IModal> window = window_.lock();
    if (!window) return;
    dialogIfApplied_->initZoomZone(zoneNode_);
    dialogIfApplied_->execute(window);
}

std::shared_ptr<IStrategyZoomZone> FactoryApplyToolOnLocationForOpenDialog::createStrategy(
    const rapidxml::xml_node<>* node, const std::string& zoneId) const {
    const auto notBuilt = [] { return std::make_shared<NullStrategyZoomZone>(); };
    if (!node) {
        reportContentError(
            nullptr,
            "zone " + zoneId + ": apply_tool_on_location_for_open_dialog needs its parameter element");
        return notBuilt();
    }
    std::string fakeId;
    if (!requireContentAttribute(node, "fake_id_apply_tool_strategy", fakeId)) return notBuilt();
    // The scenario names the tool puzzle by this id (its save key and its hint command).
    noteContentReference(node, ContentReferenceKind::DeclaredZoomZone, fakeId);
    // Returns the desc of a named child, or null after reporting. The report points at the child
    // when it exists without a desc, and at the parameter element when the child itself is absent.
    const auto part = [&](const char* name) -> const XmlNode* {
        const XmlNode* element = firstChildElement(node, name);
        const XmlNode* desc = firstChildElement(element, "desc");
        if (!desc)
            reportContentError(element ? element : node,
                               "zone " + zoneId + ": <" + name + "> with its <desc> is missing");
        return desc;
    };
    const XmlNode* applyDesc = part("strategy_apply_tool");
    if (!applyDesc) return notBuilt();
    const XmlNode* beforeDesc = part("strategy_dialog_if_not_applied");
    if (!beforeDesc) return notBuilt();
    const XmlNode* afterDesc = part("strategy_dialog_if_applied");
    if (!afterDesc) return notBuilt();

    const PoolStrategyZoomZone& pool = PoolStrategyZoomZone::Instance();
    // The tool puzzle gets the fake id and both dialogs the zone's own id. With one id for all,
    // applying the tool would set the zone's key and later taps would do nothing.
    std::shared_ptr<IStrategyZoomZone> applyTool =
        pool.createStrategyByName("apply_tool_on_location", fakeId, applyDesc);
    std::shared_ptr<IStrategyZoomZone> before =
        pool.createStrategyByName("dialog_and_get_tools", zoneId, beforeDesc);
    std::shared_ptr<IStrategyZoomZone> after =
        pool.createStrategyByName("dialog_and_get_tools", zoneId, afterDesc);
    auto strategy = std::make_shared<StrategyApplyToolOnLocationForOpenDialog>(applyTool, before, after,
                                                                               std::move(fakeId), zoneId);
    // The strategy owns the tool puzzle and is held back only weakly, so the two do not keep each
    // other alive. It is added before any visit, since the puzzle hands its listeners on during
    // that setup.
    applyTool->addListenerStrategy(strategy);
    return strategy;
}
