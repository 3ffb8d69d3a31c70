// The picture of one object of a search in the panel: a silhouette (or, for other kinds of list, the
// translated name). Its content is a node added to the panel; it stays there, hidden or faded, until the
// scene ends. The grid that owns its cell is held weakly.
#pragma once

#include <memory>
#include <string>

#include "hidden_object/IItemGrid.h"

namespace engine {
class Node;
}
class IDescriberGrid;

struct SpriteRepresentation {
    std::string picturePath;  // image shown for PICTURE
    std::string text;         // translation key shown for TEXT
};

enum TYPE_SPRITE_REPRESENTATION { PICTURE = 0, TEXT = 1 };

class CInterfaceEqualSprite : public IItemGrid {
public:
    static constexpr float kFoundScaleBy = 1.5f;
    static constexpr float kFoundScaleSeconds = 0.7f;
    static constexpr float kFoundFadeSeconds = 1.0f;
    static constexpr const char* kTextFont = "fonts/OldStandard-Bold.ttf";
    static constexpr float kTextSize = 32.f;

    CInterfaceEqualSprite(engine::Node* parent, const SpriteRepresentation& representation);

    // Creates the content (PICTURE: a sprite of picturePath; anything else: a text label) on the parent,
    // hidden.
    void init(int type);
    void attachDescriber(std::shared_ptr<IDescriberGrid> describer) { describer_ = describer; }
    void setActive(bool active) override { active_ = active; }
    bool isActive() const { return active_; }
    void setNumInGrid(int cellIndex) override { numInGrid_ = cellIndex; }
    int getNumInGrid() const { return numInGrid_; }
    void setVisible() override;
    engine::Node* getContent() const override { return content_; }
    // Hidden, inactive, in no cell.
    void initRestart();
    void hideWithoutAnimation();
    // Its object was found: it grows and fades out, then its cell goes to the next item waiting. It stays
    // active.
    void clickOnSceneEqual();

private:
    engine::Node* content_ = nullptr;
    engine::Node* parent_;
    SpriteRepresentation representation_;
    std::weak_ptr<IDescriberGrid> describer_;
    bool active_ = false;
    int numInGrid_ = -1;
};
