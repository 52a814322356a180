// The body of an alert-type popup: a nine-slice background of its design's
// art and size, the design's picture and its mascot, flattened 100 ms after
// it reaches the stage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/Rectangle.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::popup {

// The picture of a design (one image; a 1 x 1 white placeholder without art).
class Design : public platform::gpu::Container {
public:
    Design(const std::string& alertKey, const std::string& pictureName = "");
    const std::vector<std::shared_ptr<platform::gpu::Image>>& pictures() const { return pictures_; }

private:
    std::vector<std::shared_ptr<platform::gpu::Image>> pictures_;
};

// The mascot image(s) of a design.
class Mascot : public platform::gpu::Container {
public:
    explicit Mascot(const std::string& alertKey);
    const std::vector<std::shared_ptr<platform::gpu::Image>>& images() const { return images_; }

private:
    std::vector<std::shared_ptr<platform::gpu::Image>> images_;
};

class BaseView : public ui::gpu::GpuAbstractView {
public:
    explicit BaseView(std::string alertKey, std::string pictureName = "");

    static platform::gpu::Rectangle getSize(const std::string& alertKey);
    platform::gpu::Rectangle size() const { return getSize(alertKey_); }
    Design* design() const { return design_.get(); }
    Mascot* mascot() const { return mascot_.get(); }
    platform::gpu::NineSliceImage* background() const { return background_.get(); }

    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    std::string alertKey_;
    std::string pictureName_;
    std::shared_ptr<platform::gpu::NineSliceImage> background_;
    std::shared_ptr<Design> design_;
    std::shared_ptr<Mascot> mascot_;
};

// A 1 x 1 white image, where a design has no art.
std::shared_ptr<platform::gpu::Image> placeholderImage();

}  // namespace ui::popup
