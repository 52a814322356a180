// One playing sound. Its completion is announced from the mixer's poll(),
// on the loop, never from the audio thread.
#pragma once

#include <functional>
#include <memory>

namespace platform::audio {

class Channel {
public:
    virtual ~Channel() = default;
    virtual void stop() = 0;
    // 0..1.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // Milliseconds into the sound (of the present repetition).
    virtual double positionMs() const = 0;
    virtual bool playing() const = 0;
    // Called once when the sound ends by itself; not after stop().
    virtual void onComplete(std::function<void()> listener) = 0;
};

using ChannelPtr = std::shared_ptr<Channel>;

}  // namespace platform::audio
