// A text field of the classic display list. The classic tree draws nothing,
// so the field only keeps its text, its box and its font sizes; a measure
// function stands in for the runtime's text metrics.
#pragma once

#include <functional>
#include <string>

#include "platform/classic/DisplayObject.h"

namespace platform::classic {

struct TextSize {
    float width = 0;
    float height = 0;
};

class TextField : public DisplayObject {
public:
    // Measures one line of text at a font size.
    using Measure = std::function<TextSize(const std::string& text, float fontSize)>;

    TextField(float width, float height, float defaultFontSize);
    std::string_view className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // Sets the text in the default format: the font size returns to the default.
    void setText(std::string text);

    float width() const { return width_; }
    float height() const { return height_; }
    float y() const { return y_; }
    void setY(float y) { y_ = y; }
    bool multiline() const { return multiline_; }
    void setMultiline(bool multiline) { multiline_ = multiline; }

    float defaultFontSize() const { return defaultFontSize_; }
    float fontSize() const { return fontSize_; }
    // Applies a size to the present text (the default format is unchanged).
    void setFontSize(float size) { fontSize_ = size; }

    TextSize textSize() const;

    // Replaces the metrics of every classic field; an empty function restores
    // the built-in fixed-advance metric (0.6 em a character, 1.2 em a line).
    static void setMeasure(Measure measure);

private:
    std::string text_;
    float width_;
    float height_;
    float y_ = 0;
    bool multiline_ = true;
    float defaultFontSize_;
    float fontSize_;
};

}  // namespace platform::classic
