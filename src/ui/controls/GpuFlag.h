// One country flag picture in its frame, drawn into a texture of its own;
// an empty frame until the picture has loaded.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/mvc/OwnerToken.h"

namespace ui::controls {

class GpuFlag : public platform::gpu::Container {
public:
    GpuFlag(const std::string& address, int width = 50, int height = 50);
    ~GpuFlag() override;

    void init(const std::string& address);
    void destroy();

    platform::gpu::Image& image() const { return *image_; }
    bool hasPicture() const { return picture_ != nullptr; }
    const std::string& loadName() const { return loadName_; }

private:
    void redraw();

    static int serial_;
    int width_;
    int height_;
    std::shared_ptr<platform::gpu::Container> frame_;
    std::shared_ptr<platform::gpu::Container> holder_;
    std::shared_ptr<platform::gpu::Image> picture_;
    std::shared_ptr<platform::gpu::Image> image_;
    std::string loadName_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace ui::controls
