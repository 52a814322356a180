// The art of the board views by name: single pictures, families of frames
// and nine-slice panels from the shared asset manager, with a plain colour
// in place of a missing picture so a board never breaks on absent art.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/Texture.h"

namespace screens::shop::boards {

class BoardArt {
public:
    // The texture name + "0000", or a grey square.
    static platform::gpu::Texture texture(const std::string& name);
    // Every texture whose name begins with prefix, in name order.
    static std::vector<platform::gpu::Texture> frames(const std::string& prefix);
    // Frame index of the family, or a grey square when there is none.
    static platform::gpu::Texture frame(const std::string& prefix, std::size_t index);
    static std::shared_ptr<platform::gpu::Image> image(const std::string& name);
    static std::shared_ptr<platform::gpu::NineSliceImage> nineSlice(const std::string& name,
                                                                    float width, float height,
                                                                    float border);
};

}  // namespace screens::shop::boards
