// Images. Sprite is a plain node showing a texture; ImageView is the same as a widget (it can take touches).
// Both take the image's pixel size as their content size (one pixel = one design unit); an ImageView told
// ignoreContentAdaptWithSize(false) stretches the image over the size it is given instead.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite of the image; a missing image gives an empty sprite of size zero (and a logged error).
    static std::shared_ptr<Sprite> create(const std::string& image = {});
    Sprite();
    const char* typeName() const override { return "Sprite"; }

    void setTexture(const std::string& image);
    const std::string& getTextureName() const { return textureName_; }
    const Texture* getTexture() const { return texture_.get(); }
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }

    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string textureName_;
    bool flipX_ = false, flipY_ = false;
};

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create(const std::string& image = {});
    ImageView();
    const char* typeName() const override { return "ImageView"; }

    void loadTexture(const std::string& image);
    const std::string& getTextureName() const { return textureName_; }
    const Texture* getTexture() const { return texture_.get(); }
    void ignoreContentAdaptWithSize(bool ignore) override;

    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string textureName_;
};

// Appends a textured quad covering `local` (node space) to the frame; shared by the image-drawing nodes.
void drawTexture(RenderFrame& frame, const VisitState& state, const Node& node, const Texture* texture,
                 const Rect& local, bool flipX = false, bool flipY = false);

}  // namespace engine
