/*
 * Builds the node that stands for one search object in the panel and animates it away when the
 * object is found. Without a parent init() makes no content, and the methods that show, hide or
 * animate it then leave the screen alone. The grid sets the cell number, and the end of the
 * animation hands that number back to it.
 */
#include "hidden_object/CInterfaceEqualSprite.h"

#include "app/Translator.h"
#include "engine/core/Action.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "hidden_object/IDescriberGrid.h"

namespace {
const engine::Color4B kTextColour{34, 44, 6, 255};
}

CInterfaceEqualSprite::CInterfaceEqualSprite(engine::Node* parent, const SpriteRepresentation& representation)
    : parent_(parent), representation_(representation) {}

void CInterfaceEqualSprite::init(int type) {
    if (!parent_) return;
    std::shared_ptr<engine::Node> content;
    if (type == PICTURE) {
        content = engine::Sprite::create(representation_.picturePath);
    } else {
        std::shared_ptr<engine::Text> text =
            engine::Text::create(Translator::Instance().t(representation_.text), kTextFont, kTextSize);
        text->setTextColor(kTextColour);
        content = text;
    }
    content->setVisible(false);
    parent_->addChild(content);
    // The parent keeps the node alive; only a plain pointer stays here.
    content_ = content.get();
}

void CInterfaceEqualSprite::setVisible() {
    if (content_) content_->setVisible(true);
}

void CInterfaceEqualSprite::initRestart() {
    if (content_) content_->setVisible(false);
    active_ = false;
    numInGrid_ = -1;
}

void CInterfaceEqualSprite::hideWithoutAnimation() {
    if (content_) content_->setVisible(false);
}

void CInterfaceEqualSprite::clickOnSceneEqual() {
    if (!content_) return;
    // The callback runs about 1.7 s later (0.7 growing, then 1.0 fading), so it takes the cell
    // number by value and the grid weakly.
    std::weak_ptr<IDescriberGrid> describer = describer_;
    const int cell = numInGrid_;
    content_->runAction(engine::Sequence::create(
        engine::ScaleBy::create(kFoundScaleSeconds, kFoundScaleBy), engine::FadeOut::create(kFoundFadeSeconds),
        engine::CallFunc::create([describer, cell] {
            if (std::shared_ptr<IDescriberGrid> grid = describer.lock()) grid->notifyThatGreedBecameFree(cell);
        })));
}
