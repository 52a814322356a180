// An image that plays a list of frames at a fixed rate while the animation
// clock advances it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gpu/Animatable.h"
#include "platform/gpu/Image.h"

namespace platform::gpu {

class MovieClip : public Image, public Animatable {
public:
    // frames must not be empty.
    MovieClip(std::vector<Texture> frames, float fps = 12);
    static std::shared_ptr<MovieClip> create(std::vector<Texture> frames, float fps = 12);

    size_t numFrames() const { return frames_.size(); }
    size_t currentFrame() const { return current_; }
    void setCurrentFrame(size_t frame);
    float fps() const { return fps_; }
    void setFps(float fps) { fps_ = fps > 0 ? fps : 1; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool isPlaying() const { return playing_; }
    // Not looping and on the last frame.
    bool isComplete() const {
        return !loop_ && current_ + 1 == frames_.size() && elapsed_ >= totalTime();
    }
    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    // Pauses and rewinds to the first frame.
    void stop();
    // Called when a non-looping clip reaches its end, and at each wrap of a loop.
    void setOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    void advanceTime(double seconds) override;
    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

private:
    double totalTime() const { return static_cast<double>(frames_.size()) / fps_; }

    std::vector<Texture> frames_;
    float fps_;
    size_t current_ = 0;
    double elapsed_ = 0;
    bool loop_ = true;
    bool playing_ = true;
    std::function<void()> onComplete_;
};

}  // namespace platform::gpu
