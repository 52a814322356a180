// A box of text in one font and colour, wrapped at spaces and, with auto-scale
// on, shrunk a point at a time until it fits. Filters draw under it. It keeps
// its localisation key and parameters beside the string so tests and the
// localiser can read them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Node.h"
#include "platform/gpu/TextFilter.h"
#include "platform/gpu/TextFormat.h"
#include "platform/gpu/TextLayout.h"

namespace platform::gpu {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class TextField : public Node {
public:
    TextField(float width, float height, std::string text = {}, TextFormat format = {});
    static std::shared_ptr<TextField> create(float width, float height, std::string text = {},
                                             TextFormat format = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The localisation key and placeholder values the text was made from.
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    const std::map<std::string, std::string>& params() const { return params_; }
    void setParams(std::map<std::string, std::string> params) { params_ = std::move(params); }

    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);
    void setFontName(std::string name);
    void setFontSize(float size);
    void setBold(bool bold);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign align);
    bool autoScale() const { return autoScale_; }
    void setAutoScale(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    const std::vector<TextFilter>& filters() const { return filters_; }
    void setFilters(std::vector<TextFilter> filters);

    // The box; setting width or height resizes it rather than scaling.
    void setWidth(float width) override;
    void setHeight(float height) override;
    Rectangle localBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    // Where the laid-out lines are, in the field's space.
    Rectangle textBounds() const;
    // The lines at the size they are drawn; recomputed after any change.
    const TextLayout& layout() const;

    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

protected:
    void collectContent(const RenderState& state, std::vector<DrawCommand>& out) const override;

private:
    void invalidate();
    std::shared_ptr<const TextLayout> buildLayout() const;

    float boxWidth_;
    float boxHeight_;
    std::string text_;
    std::string key_;
    std::map<std::string, std::string> params_;
    TextFormat format_;
    std::uint32_t color_ = 0x000000;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    bool autoScale_ = false;
    bool wordWrap_ = true;
    std::vector<TextFilter> filters_;
    mutable std::shared_ptr<const TextLayout> layout_;
};

}  // namespace platform::gpu
