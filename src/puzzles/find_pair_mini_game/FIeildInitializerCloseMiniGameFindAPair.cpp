/*
 * Fills the award window once its content exists and makes its button close the window first and
 * then report the tool as found. A node that is absent or of another type is skipped, so a partial
 * layout still gets the rest.
 */
#include "puzzles/find_pair_mini_game/FIeildInitializerCloseMiniGameFindAPair.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "windows/IModal.h"

FIeildInitializerCloseMiniGameFindAPair::FIeildInitializerCloseMiniGameFindAPair(
    std::string awardImage, std::string awardToolId, std::shared_ptr<IModal> awardWindow)
    : awardImage_(std::move(awardImage)), awardToolId_(std::move(awardToolId)), awardWindow_(awardWindow) {}

void FIeildInitializerCloseMiniGameFindAPair::onInit(engine::Node* root) {
    if (!root) return;
    if (auto* award = dynamic_cast<engine::Sprite*>(root->getChildByName("award"))) award->setTexture(awardImage_);
    if (auto* text = dynamic_cast<engine::Text*>(root->getChildByName("txt")))
        text->setString(Translator::Instance().t("Your Award!"));
    auto* ok = dynamic_cast<engine::Button*>(root->getChildByName("btn_ok"));
    if (!ok) return;
    ok->setTitleText(Translator::Instance().t("ok"));
    // The listener takes a weak window and its own copy of the tool id, so it needs nothing from
    // this object later and does not keep the window alive.
    std::weak_ptr<IModal> window = awardWindow_;
    std::string toolId = awardToolId_;
    ok->addTouchEventListener([window, toolId](engine::Widget*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        if (std::shared_ptr<IModal> modal = window.lock()) modal->tryClose();
        // Reported even if the window is already gone, so the award does not depend on the close.
        if (std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService())
            tools->onFound(toolId);
    });
}
