// One box of the lobby's HUD: the box art of its type ("Coins", "Cash",
// "Xp") and its text. Subclasses add the "+" button and the level bar.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

class GpuHudIndicator : public ui::gpu::GpuAbstractView {
public:
    explicit GpuHudIndicator(std::string type) : type_(std::move(type)) {}

    const std::string& type() const { return type_; }
    virtual void setValue(const std::string& value);
    platform::gpu::TextField* text() const { return text_.get(); }
    platform::gpu::Image* art() const { return art_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    // The text field's place and width by type.
    virtual void placeText();

    std::string type_;
    std::shared_ptr<platform::gpu::Image> art_;
    std::shared_ptr<platform::gpu::TextField> text_;
};

}  // namespace screens::lobby
