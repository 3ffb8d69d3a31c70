// A text label. By default its content size follows the text (one line per '\n'); with
// ignoreContentAdaptWithSize(false) it keeps the size it is given and wraps the text to that width.
#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Widget.h"

namespace engine {

class Text : public Widget {
public:
    static std::shared_ptr<Text> create();
    static std::shared_ptr<Text> create(const std::string& text, const std::string& font, float fontSize);
    Text();
    const char* typeName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return block_.text; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return block_.font; }
    void setFontSize(float size);
    float getFontSize() const { return block_.fontSize; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextHAlign align);
    void setTextVerticalAlignment(TextVAlign align);
    TextHAlign getTextHorizontalAlignment() const { return block_.hAlign; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    // The laid-out lines as they are drawn.
    const TextBlock& block() const;

    void draw(RenderFrame& frame, const VisitState& state) override;

private:
    void relayout() const;
    mutable TextBlock block_;
    mutable bool dirty_ = true;
    Color4B textColor_{255, 255, 255, 255};
};

}  // namespace engine
