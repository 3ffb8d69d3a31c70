/*
 * Fills the content of a reward window and wires its button. onInit looks each child up by name
 * and skips one that is missing or of another type. The button's listener works on its own copies
 * of the tool id and the weak pointers, so a tap needs neither this object nor a window or session
 * that is gone. A tap first closes the window, then moves the session on, then sees to the tool.
 */
#include "windows/FIeildInitializerClose.h"

#include "app/ServiceProvider.h"
#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "location/IGameSession.h"

FIeildInitializerClose::FIeildInitializerClose(std::string picturePath, std::string toolId,
                                               std::weak_ptr<IModal> window,
                                               std::weak_ptr<IGameSession> session)
    : picturePath_(std::move(picturePath)),
      toolId_(std::move(toolId)),
      window_(std::move(window)),
      session_(std::move(session)) {}

void FIeildInitializerClose::onInit(engine::Node* root) {
    if (!root) return;
    if (auto* award = dynamic_cast<engine::Sprite*>(root->getChildByName(kAwardSprite)))
        award->setTexture(picturePath_);
    // Looked up early but checked again only below, so a missing button still leaves the picture
    // and the text filled in.
    auto* ok = dynamic_cast<engine::Button*>(root->getChildByName(kOkButton));
    if (ok) ok->setTitleText(Translator::Instance().t("ok"));
    if (auto* text = dynamic_cast<engine::Text*>(root->getChildByName(kText))) {
        text->setString(Translator::Instance().t("Your Award!"));
    }
    if (!ok) return;
    // Local copies let the lambda capture values instead of this. The pointers stay weak so that
    // the button does not keep alive the window it belongs to.
    std::weak_ptr<IModal> window = window_;
    std::weak_ptr<IGameSession> session = session_;
    std::string toolId = toolId_;
    ok->addTouchEventListener(
        [window, session, toolId](engine::Widget*, engine::Widget::TouchEventType type) {
            // A touch reports several event types; reacting to ENDED alone runs the steps once per
            // tap.
            if (type != engine::Widget::TouchEventType::ENDED) return;
            if (std::shared_ptr<IModal> modal = window.lock()) modal->tryClose();
            if (std::shared_ptr<IGameSession> game = session.lock()) {
                game->tryStartGameSession();
                game->activateState();
            }
            // The session hands the award out when the search ends; this is for a window opened without.
            if (std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService())
                if (!tools->wasFound(toolId)) tools->onFound(toolId);
        });
}

// Nothing to release: onInit stores no node in the object.
void FIeildInitializerClose::onDestroy(engine::Node* /*root*/) {}
