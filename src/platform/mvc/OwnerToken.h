// Keeps callbacks that may outlive their owner from reaching it once it is
// gone: the owner holds a token, each callback holds a watch of it and does
// nothing when the watch has expired. Used by every object whose replies,
// timers or loads can arrive after it was destroyed.
#pragma once

#include <memory>

namespace platform::mvc {

class OwnerToken {
public:
    // What a callback holds: it says whether the token's owner still lives.
    class Watch {
    public:
        bool alive() const { return !life_.expired(); }
        explicit operator bool() const { return alive(); }

    private:
        friend class OwnerToken;
        explicit Watch(std::weak_ptr<const char> life) : life_(std::move(life)) {}
        std::weak_ptr<const char> life_;
    };

    OwnerToken() : life_(std::make_shared<const char>('\0')) {}
    ~OwnerToken() = default;
    // A copied owner is another owner: it starts a life of its own.
    OwnerToken(const OwnerToken&) : OwnerToken() {}
    OwnerToken& operator=(const OwnerToken&) { return *this; }

    Watch watch() const { return Watch(life_); }
    // Ends every watch given out so far, as the owner's destruction would:
    // for an owner that starts over (a new connection, a reset).
    void renew() { life_ = std::make_shared<const char>('\0'); }
    // Ends every watch, those given out later too, until renew(): for an
    // owner that is destroyed in steps and must hear nothing on the way.
    void end() { life_.reset(); }

private:
    std::shared_ptr<const char> life_;
};

}  // namespace platform::mvc
