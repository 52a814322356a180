// A bar revealed from its left edge by a clipping window (the lobby's
// experience bar); whole until its first progress.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"

namespace ui::controls {

class ProgressBarMoveCR : public platform::gpu::Container {
public:
    explicit ProgressBarMoveCR(platform::gpu::Texture texture);
    void setProgress(int percent);
    platform::gpu::Container& clip() const { return *clip_; }
    void destroy(bool dispose = false);

private:
    std::shared_ptr<platform::gpu::Container> clip_;
    std::shared_ptr<platform::gpu::Image> bar_;
};

}  // namespace ui::controls
