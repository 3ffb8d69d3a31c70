/*
 * Puts the translated texts on the no-connection window's button and two labels.
 */
#include "hints/FieldInitializatorStrategyAskScene.h"

#include "app/Translator.h"
#include "app/Utility.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void FieldInitializatorStrategyAskScene::onInit(engine::Node* root) {
    const Translator& words = Translator::Instance();
    // The cast gives null for a missing node and for one of another type, so both are skipped
    // alike.
    if (auto* ok = dynamic_cast<engine::Button*>(Utility::tryGetNodeFromName(kCloseButton, root)))
        ok->setTitleText(words.t("Ok"));
    if (auto* up = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName("txt_up", root)))
        up->setString(words.t("TEXT_UP"));
    if (auto* bottom = dynamic_cast<engine::Text*>(Utility::tryGetNodeFromName("txt_bottom", root)))
        bottom->setString(words.t("TEXT_BOTTOM"));
}
