// Loads pictures by address under a name, for the avatars and flags: the
// app's external asset manager implements it, tests use a fake that answers
// when told. An answer without texture is a failed load; forgetting a name
// cancels its pending load and drops what it loaded.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/gpu/Texture.h"

namespace ui::gpu {

class ImageLoader {
public:
    using Done = std::function<void(std::optional<platform::gpu::Texture>)>;
    virtual ~ImageLoader() = default;
    virtual void load(const std::string& name, const std::string& address, Done done) = 0;
    virtual void forget(const std::string& name) = 0;
};

}  // namespace ui::gpu
