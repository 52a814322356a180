/*
 * Keeps one tab selected per group through a static map of bare pointers. drawScreen enters the
 * button in the map, setSelected(true) deselects the others found there, and destroy or the
 * destructor takes it out. Touch timing stays with GpuButton; only the accepted click is replaced.
 */
#include "ui/controls/GpuRadioButton.h"

#include "ui/gpu/UiContext.h"

namespace ui::controls {

std::map<std::string, std::map<std::string, GpuRadioButton*>> GpuRadioButton::relatedButtons;

namespace {

// An index past the end falls back to the first texture, and an empty list to a plain colour, so a
// tab with a single picture also has a disabled state.
platform::gpu::Texture textureAt(const std::vector<platform::gpu::Texture>& textures,
                                 size_t index) {
    if (index < textures.size()) {
        return textures[index];
    }
    return textures.empty() ? ui::gpu::UiContext::colorTexture(0xFF7F8C8D) : textures.front();
}

}  // namespace

// The base gets a callback that does nothing instead of a null one, because onTouch calls
// triggeredHandler only when a callback is set.
GpuRadioButton::GpuRadioButton(std::string type, std::vector<platform::gpu::Texture> textures,
                               RadioCallback onClick, std::string group, RadioOptions options)
    : GpuButton(type, textureAt(textures, 0), [](const std::string&) {}),
      textures_(std::move(textures)),
      onRadioClick_(std::move(onClick)),
      group_(std::move(group)),
      params_(std::move(options)) {
    labelStr_ = params_.label == "type" ? ui::gpu::UiContext::translate(type) : params_.label;
}

GpuRadioButton::~GpuRadioButton() {
    auto group = relatedButtons.find(group_);
    if (group != relatedButtons.end()) {
        auto entry = group->second.find(type());
        // Another button of the same type may have taken over the slot; only this button's own
        // entry is erased.
        if (entry != group->second.end() && entry->second == this) {
            group->second.erase(entry);
        }
    }
}

void GpuRadioButton::drawScreen() {
    GpuButton::drawScreen();
    button().setScaleWhenDown(0.99f);
    button().setDisabledState(textureAt(textures_, 3));
    if (params_.scale) {
        button().setScaleY(*params_.scale);
        // Mirrored in place: the picture moves down by its own height.
        button().setY(button().y() + button().image().height());
    }
    makeLabel(params_.fce, params_.ffe);
    relatedButtons[group_][type()] = this;
}

void GpuRadioButton::makeLabel(std::uint32_t color,
                               const std::vector<platform::gpu::TextFilter>& filters) {
    setLabel(labelStr_, params_.fs, color, filters);
}

void GpuRadioButton::triggeredHandler() {
    // The callback may destroy the button: self keeps the object alive, and the isDestroyed check
    // then skips the selection. During the callback isSelected still gives the old state.
    auto self = shared_from_this();
    if (onRadioClick_) {
        auto callback = onRadioClick_;
        callback(type(), group_);
    }
    if (!isDestroyed()) {
        setSelected(true);
    }
}

void GpuRadioButton::setSelected(bool selected) {
    selected_ = selected;
    if (selected) {
        for (auto& [type, other] : relatedButtons[group_]) {
            if (other != this) {
                // Passing false never walks the group, so this recursion ends after one level.
                other->setSelected(false);
            }
        }
        // Disabling the button is what brings up the fourth texture.
        button().setEnabled(false);
        button().setTouchable(false);
        makeLabel(params_.fcd, params_.ffd);
    } else {
        button().setEnabled(true);
        button().setTouchable(true);
        makeLabel(params_.fce, params_.ffe);
    }
    // The selected art shows at full opacity, and so does its label.
    if (label() != nullptr) {
        // Undoes the half opacity that setLabel gives the label of a disabled button.
        label()->setAlpha(1);
    }
}

void GpuRadioButton::destroy(bool flag) {
    auto group = relatedButtons.find(group_);
    if (group != relatedButtons.end()) {
        auto entry = group->second.find(type());
        if (entry != group->second.end() && entry->second == this) {
            group->second.erase(entry);
        }
    }
    onRadioClick_ = nullptr;
    GpuButton::destroy(flag);
}

}  // namespace ui::controls
