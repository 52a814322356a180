/*
 * Lays out text in a box and emits it as one draw command. Setters that affect the result drop the
 * cached layout and mark the stage dirty; the next call to layout() rebuilds it by splitting
 * paragraphs, wrapping at spaces, shrinking the font if auto-scale is on, and aligning the lines.
 * Drawing and textBounds share that cached result.
 */
#include "platform/gpu/TextField.h"

#include <algorithm>

#include "platform/gpu/TextMeasurer.h"

namespace platform::gpu {

namespace {

// Shrinking stops here: a text that does not fit at this size overflows.
constexpr float MIN_AUTO_SIZE = 4;

// Returns at least one entry, even for empty text. Blank lines are kept and a carriage return
// before the break is dropped: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out.push_back(std::move(line));
        if (end == std::string::npos) {
            return out;
        }
        start = end + 1;
    }
}

std::vector<std::string> wrap(const std::string& text, const TextFormat& format, float width,
                              bool wordWrap, const TextMeasurer& measurer) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : splitParagraphs(text)) {
        // A width of zero or less means no limit. A paragraph that fits is kept exactly as
        // written.
        if (!wordWrap || width <= 0 || measurer.lineWidth(format, paragraph) <= width) {
            lines.push_back(paragraph);
            continue;
        }
        std::string current;
        size_t pos = 0;
        // Greedy fill: at 10 units a character and width 100, "hello big world" becomes "hello
        // big" (90) and "world". The bound is inclusive so that a trailing space still ends in a
        // last, empty word.
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            std::string word =
                paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            std::string candidate = current.empty() ? word : current + " " + word;
            // A word is accepted on an empty line without measuring, so one wider than the box
            // stays whole and overflows.
            if (!current.empty() && measurer.lineWidth(format, candidate) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            if (space == std::string::npos) {
                break;
            }
            pos = space + 1;
        }
        lines.push_back(current);
    }
    return lines;
}

}  // namespace

TextField::TextField(float width, float height, std::string text, TextFormat format)
    : boxWidth_(width), boxHeight_(height), text_(std::move(text)), format_(std::move(format)) {}

std::shared_ptr<TextField> TextField::create(float width, float height, std::string text,
                                             TextFormat format) {
    return std::make_shared<TextField>(width, height, std::move(text), std::move(format));
}

void TextField::invalidate() {
    // Only the field's reference is released; draw commands already collected hold their own and
    // keep the old layout intact.
    layout_.reset();
    markDirty();
}

void TextField::setText(std::string text) {
    if (text_ != text) {
        text_ = std::move(text);
        invalidate();
    }
}

void TextField::setFormat(TextFormat format) {
    // The single-property font setters also end here, so setting an equal value keeps the layout.
    if (!(format_ == format)) {
        format_ = std::move(format);
        invalidate();
    }
}

void TextField::setFontName(std::string name) {
    TextFormat f = format_;
    f.fontName = std::move(name);
    setFormat(std::move(f));
}

void TextField::setFontSize(float size) {
    TextFormat f = format_;
    f.size = size;
    setFormat(std::move(f));
}

void TextField::setBold(bool bold) {
    TextFormat f = format_;
    f.bold = bold;
    setFormat(std::move(f));
}

void TextField::setColor(std::uint32_t rgb) {
    if (color_ != (rgb & 0xFFFFFF)) {
        color_ = rgb & 0xFFFFFF;
        // Colour and filters move no line, but they are copied into the layout, so it has to be
        // rebuilt.
        invalidate();
    }
}

void TextField::setHAlign(HAlign align) {
    if (hAlign_ != align) {
        hAlign_ = align;
        invalidate();
    }
}

void TextField::setVAlign(VAlign align) {
    if (vAlign_ != align) {
        vAlign_ = align;
        invalidate();
    }
}

void TextField::setAutoScale(bool on) {
    if (autoScale_ != on) {
        autoScale_ = on;
        invalidate();
    }
}

void TextField::setWordWrap(bool on) {
    if (wordWrap_ != on) {
        wordWrap_ = on;
        invalidate();
    }
}

void TextField::setFilters(std::vector<TextFilter> filters) {
    if (filters_ != filters) {
        filters_ = std::move(filters);
        invalidate();
    }
}

void TextField::setWidth(float width) {
    if (boxWidth_ != width) {
        // Negative sizes are stored as 0, which wrapping and fitting treat as unlimited.
        boxWidth_ = std::max(0.0f, width);
        invalidate();
    }
}

void TextField::setHeight(float height) {
    if (boxHeight_ != height) {
        boxHeight_ = std::max(0.0f, height);
        invalidate();
    }
}

// Built on first use, so several setter calls in a row cost one layout. The reference is good only
// until the next change to the field.
const TextLayout& TextField::layout() const {
    if (!layout_) {
        layout_ = buildLayout();
    }
    return *layout_;
}

std::shared_ptr<const TextLayout> TextField::buildLayout() const {
    const TextMeasurer& measurer = TextMeasurer::current();
    auto result = std::make_shared<TextLayout>();
    result->color = color_;
    result->filters = filters_;
    TextFormat format = format_;
    std::vector<std::string> lines;
    while (true) {
        // Wrapped afresh at every size, since a smaller font can put more words on a line and need
        // fewer lines.
        lines = wrap(text_, format, boxWidth_, wordWrap_, measurer);
        if (!autoScale_ || format.size <= MIN_AUTO_SIZE) {
            break;
        }
        float lineHeight = measurer.lineHeight(format);
        bool fits = boxHeight_ <= 0 || lineHeight * static_cast<float>(lines.size()) <= boxHeight_;
        // Height alone is not enough: an unbreakable word, or any line with wrapping off, may
        // still be too wide.
        for (const auto& line : lines) {
            fits = fits && (boxWidth_ <= 0 || measurer.lineWidth(format, line) <= boxWidth_);
        }
        if (fits) {
            break;
        }
        // The last step is clamped: 4.5 goes to 4, not 3.5. The next pass wraps at 4 and leaves
        // the loop whether or not it fits.
        format.size = std::max(MIN_AUTO_SIZE, format.size - 1);
    }
    result->format = format;
    result->lineHeight = measurer.lineHeight(format);
    float total = result->lineHeight * static_cast<float>(lines.size());
    // With a box 100 high and three lines of 20, top is 0, 20 or 40 for top, centre or bottom.
    // Text taller than the box gives a negative top when centred or bottom-aligned, so it spills
    // out above.
    float top = vAlign_ == VAlign::Top      ? 0
                : vAlign_ == VAlign::Bottom ? boxHeight_ - total
                                            : (boxHeight_ - total) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = measurer.lineWidth(format, lines[i]);
        float left = hAlign_ == HAlign::Left    ? 0
                     : hAlign_ == HAlign::Right ? boxWidth_ - width
                                                : (boxWidth_ - width) / 2;
        result->lines.push_back(
            {lines[i], left, top + result->lineHeight * static_cast<float>(i), width});
    }
    return result;
}

Rectangle TextField::textBounds() const {
    const TextLayout& l = layout();
    bool any = false;
    Rectangle r;
    for (const auto& line : l.lines) {
        if (line.text.empty()) {
            continue;
        }
        Rectangle b{line.x, line.y, line.width, l.lineHeight};
        // The first line replaces the default rectangle; uniting with it would stretch the result
        // to the origin. With no visible line the result is all zeros.
        r = any ? r.united(b) : b;
        any = true;
    }
    return r;
}

void TextField::collectContent(const RenderState& state, std::vector<DrawCommand>& out) const {
    if (text_.empty()) {
        return;
    }
    // Called for its side effect: it fills layout_, which the command then shares.
    layout();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.transform = state.matrix;
    command.dest = localBounds();
    command.text = layout_;
    command.color = color_;
    command.alpha = state.alpha;
    command.colorMatrix = state.colorMatrix;
    command.clip = state.clip;
    out.push_back(std::move(command));
}

bool TextField::tweenGet(std::string_view name, double& out) const {
    if (name == "fontSize") {
        out = format_.size;
        return true;
    }
    return Node::tweenGet(name, out);
}

bool TextField::tweenSet(std::string_view name, double value) {
    if (name == "fontSize") {
        // Each step that changes the size discards the layout. With auto-scale on, this is the
        // size shrinking starts from, not necessarily the one drawn.
        setFontSize(static_cast<float>(value));
        return true;
    }
    return Node::tweenSet(name, value);
}

}  // namespace platform::gpu
