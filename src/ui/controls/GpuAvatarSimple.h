// A bare photo at a given size, drawn into a texture of its own: no frame,
// flag, medal or cache (the chat rows).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Image.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/PhotoLoad.h"

namespace ui::controls {

class GpuAvatarSimple : public platform::gpu::Image {
public:
    GpuAvatarSimple(const AvatarUser& user, std::uint32_t color = 0, int width = 50,
                    int height = 50);
    ~GpuAvatarSimple() override;

    const std::string& assetName() const { return assetName_; }
    bool isDrawn() const { return drawn_; }
    void destroy();

private:
    void onPhoto(const platform::gpu::Texture& texture);

    int width_;
    int height_;
    std::string assetName_;
    bool drawn_ = false;
    PhotoLoad photo_;
};

}  // namespace ui::controls
