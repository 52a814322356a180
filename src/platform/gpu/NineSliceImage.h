// An image whose texture is cut by a centre rectangle into nine pieces: the
// corners keep their size, the edges stretch along one axis and the centre
// along both. Setting width or height resizes it instead of scaling.
#pragma once

#include <memory>

#include "platform/gpu/Image.h"

namespace platform::gpu {

class NineSliceImage : public Image {
public:
    // grid: the stretchable centre, in texture units.
    NineSliceImage(Texture texture, Rectangle grid);
    static std::shared_ptr<NineSliceImage> create(Texture texture, Rectangle grid);

    const Rectangle& grid() const { return grid_; }
    void setGrid(Rectangle grid);
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setSize(float width, float height);

protected:
    void collectContent(const RenderState& state, std::vector<DrawCommand>& out) const override;

private:
    Rectangle grid_;
};

}  // namespace platform::gpu
