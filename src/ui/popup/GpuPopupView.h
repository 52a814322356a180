// The base of popup content views: text fields from text contents and the row
// of one or two buttons under the body, whose art follows from their keys.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Rectangle.h"
#include "platform/gpu/TextField.h"
#include "platform/gpu/TextFilter.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/gpu/TextContent.h"

namespace ui::popup {

// A row button: its key, and for the ticket-priced keys a price text.
struct ButtonItem {
    std::string key;
    std::optional<std::string> param;
    ButtonItem(const char* k) : key(k) {}             // NOLINT: a bare key reads naturally in lists
    ButtonItem(std::string k) : key(std::move(k)) {}  // NOLINT
    ButtonItem(std::string k, std::string price) : key(std::move(k)), param(std::move(price)) {}
};

class GpuPopupView : public ui::gpu::GpuAbstractView {
public:
    explicit GpuPopupView(std::string asset) : asset_(std::move(asset)) {}

    const std::string& asset() const { return asset_; }
    const std::vector<std::shared_ptr<ui::controls::GpuButton>>& buttons() const {
        return buttons_;
    }
    bool disableButtons = false;

    std::shared_ptr<platform::gpu::TextField> getTextField(
        platform::gpu::Rectangle box, float size, std::uint32_t color,
        const ui::gpu::TextContent& text, std::vector<platform::gpu::TextFilter> filters = {},
        platform::gpu::HAlign align = platform::gpu::HAlign::Center);
    std::shared_ptr<ui::controls::GpuButton> initButtons(const std::vector<ButtonItem>& items,
                                                         ui::controls::KeyCallback onClick,
                                                         float offsetY = 0);

    // The art name of a row button by its key and price on this popup.
    std::string buttonArt(const std::string& key, const std::string& price) const;

    void destroy(bool flag = false) override;

protected:
    std::shared_ptr<ui::controls::GpuButton> getButton(const std::string& key,
                                                       ui::controls::KeyCallback onClick,
                                                       std::string price = "");

private:
    std::string asset_;
    std::vector<std::shared_ptr<ui::controls::GpuButton>> buttons_;
};

}  // namespace ui::popup
