// The drop-down list of predefined chat lines of a tournament game: one row
// per localisation key, sliding up from behind the bar. A row calls back
// with its key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/gpu/GpuAbstractView.h"

namespace ui::controls {
class GpuButton;
}

namespace screens::game::chat {

class DropBox : public ui::gpu::GpuAbstractView {
public:
    static constexpr float ROW_STEP = 22;
    // The rows' faces: clear when up, white at alpha 0x15 under the pointer
    // and at 0x35 while pressed.
    static constexpr std::uint32_t ROW_UP = 0x00FFFFFF;
    static constexpr std::uint32_t ROW_OVER = 0x15FFFFFF;
    static constexpr std::uint32_t ROW_DOWN = 0x35FFFFFF;

    DropBox(std::vector<std::string> lines, std::function<void(const std::string&)> onPick);
    ~DropBox() override;

    // true slides the list open; false closes it unless it is still opening.
    void setShow(bool show);
    // The content's shift: 0 when open, the content height + 5 when closed.
    float shift() const;
    float contentHeight() const { return contentHeight_; }
    const std::vector<std::shared_ptr<ui::controls::GpuButton>>& buttons() const {
        return buttons_;
    }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    static void showStates(ui::controls::GpuButton& row);

    std::vector<std::string> lines_;
    std::function<void(const std::string&)> callBackClick_;
    std::shared_ptr<platform::gpu::Container> masked_;
    std::vector<std::shared_ptr<ui::controls::GpuButton>> buttons_;
    float contentHeight_ = 0;
};

}  // namespace screens::game::chat
