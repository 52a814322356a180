// One picture of a promoted game, loaded in the background by address
// through the UI's image loader into an invisible image node, which the
// popup's view borrows while it is open.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/mvc/OwnerToken.h"

namespace screens::shop::promo {

class PromoPicture {
public:
    // name: the loader's name of the picture; address: where it is (already checked).
    PromoPicture(std::string name, std::string address);
    ~PromoPicture();
    PromoPicture(const PromoPicture&) = delete;
    PromoPicture& operator=(const PromoPicture&) = delete;

    bool isLoaded() const { return loaded_; }
    bool hasFailed() const { return failed_; }
    const std::string& address() const { return address_; }
    const std::shared_ptr<platform::gpu::Image>& image() const { return image_; }

private:
    std::string name_;
    std::string address_;
    std::shared_ptr<platform::gpu::Image> image_;
    platform::mvc::OwnerToken alive_;
    bool loaded_ = false;
    bool failed_ = false;
};

}  // namespace screens::shop::promo
