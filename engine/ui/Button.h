// A pressable button: a normal, a pressed and a disabled image, and a title drawn centred over them.
// The content size follows the normal image unless ignoreContentAdaptWithSize(false) fixes it.
// While a finger is on it, it shows the pressed image (the normal one when it has none).
#pragma once

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    static std::shared_ptr<Button> create(const std::string& normal = {}, const std::string& pressed = {},
                                          const std::string& disabled = {});
    Button();
    const char* typeName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = {});
    void loadTextureNormal(const std::string& image);
    void loadTexturePressed(const std::string& image);
    void loadTextureDisabled(const std::string& image);
    const std::string& getNormalTextureName() const { return normalName_; }
    const std::string& getPressedTextureName() const { return pressedName_; }
    const std::string& getDisabledTextureName() const { return disabledName_; }
    // The image shown now, as the player sees it.
    const std::string& getShownTextureName() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_.text; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return title_.fontSize; }
    void setTitleFontName(const std::string& font);

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    const Texture* shownTexture() const;
    void adaptSize();
    void relayoutTitle();

    std::shared_ptr<Texture> normal_, pressed_, disabled_;
    std::string normalName_, pressedName_, disabledName_;
    TextBlock title_;
    Color3B titleColor_ = Color3B::white();
};

}  // namespace engine
