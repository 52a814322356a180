#include "platform/gpu/MovieClip.h"

#include <cmath>

namespace platform::gpu {

MovieClip::MovieClip(std::vector<Texture> frames, float fps)
    : Image(frames.empty() ? Texture() : frames.front()),
      frames_(std::move(frames)),
      fps_(fps > 0 ? fps : 1) {}

std::shared_ptr<MovieClip> MovieClip::create(std::vector<Texture> frames, float fps) {
    return std::make_shared<MovieClip>(std::move(frames), fps);
}

void MovieClip::setCurrentFrame(size_t frame) {
    if (frames_.empty()) {
        return;
    }
    current_ = std::min(frame, frames_.size() - 1);
    elapsed_ = static_cast<double>(current_) / fps_;
    setTexture(frames_[current_]);
}

void MovieClip::stop() {
    playing_ = false;
    setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || seconds <= 0) {
        return;
    }
    double total = totalTime();
    elapsed_ += seconds;
    bool completed = false;
    if (elapsed_ >= total) {
        if (loop_) {
            elapsed_ = std::fmod(elapsed_, total);
        } else {
            elapsed_ = total;
            playing_ = false;
        }
        completed = true;
    }
    size_t frame = std::min(static_cast<size_t>(elapsed_ * fps_ + 1e-9), frames_.size() - 1);
    if (frame != current_) {
        current_ = frame;
        setTexture(frames_[current_]);
    }
    if (completed && onComplete_) {
        auto callback = onComplete_;
        callback();
    }
}

bool MovieClip::tweenGet(std::string_view name, double& out) const {
    if (name == "currentFrame") {
        out = static_cast<double>(current_);
        return true;
    }
    return Image::tweenGet(name, out);
}

bool MovieClip::tweenSet(std::string_view name, double value) {
    if (name == "currentFrame") {
        setCurrentFrame(value < 0 ? 0 : static_cast<size_t>(value));
        return true;
    }
    return Image::tweenSet(name, value);
}

}  // namespace platform::gpu
