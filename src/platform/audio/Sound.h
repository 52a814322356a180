// A decoded sound, ready to play on a channel. Its name is the identifier a
// sound package carries it under.
#pragma once

#include <memory>
#include <string>

namespace platform::audio {

class Sound {
public:
    explicit Sound(std::string name, double lengthMs = 0)
        : name_(std::move(name)), lengthMs_(lengthMs) {}
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return name_; }
    double lengthMs() const { return lengthMs_; }

private:
    std::string name_;
    double lengthMs_;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace platform::audio
