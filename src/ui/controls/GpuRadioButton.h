// A tab button of a named group: tapping it calls back with its type and
// group and selects it; the selected tab shows its fourth texture, takes no
// touches and its label takes the selected colour. No debounce, no sound.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/GpuButton.h"

namespace ui::controls {

struct RadioOptions {
    std::optional<float> scale;
    std::string label = "type";  // "type": the translation of the button's own type
    float fs = 20;
    std::uint32_t fce = 0xFFFFFF;
    std::vector<platform::gpu::TextFilter> ffe;
    std::uint32_t fcd = 0xFFFF99;
    std::vector<platform::gpu::TextFilter> ffd;
};

class GpuRadioButton : public GpuButton {
public:
    using RadioCallback = std::function<void(const std::string& type, const std::string& group)>;

    // Group name to button type to button; an entry lives until destroy.
    static std::map<std::string, std::map<std::string, GpuRadioButton*>> relatedButtons;

    GpuRadioButton(std::string type, std::vector<platform::gpu::Texture> textures,
                   RadioCallback onClick, std::string group, RadioOptions options = {});
    ~GpuRadioButton() override;

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    const std::string& relatedType() const { return group_; }
    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    void triggeredHandler() override;

private:
    void makeLabel(std::uint32_t color, const std::vector<platform::gpu::TextFilter>& filters);

    std::vector<platform::gpu::Texture> textures_;
    RadioCallback onRadioClick_;
    std::string group_;
    RadioOptions params_;
    std::string labelStr_;
    bool selected_ = false;
};

}  // namespace ui::controls
