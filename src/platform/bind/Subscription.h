// A move-only handle to a listener, a binding or a scheduled call. Destroying
// or resetting it cancels what it holds; release() lets the listener live on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform::bind {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(cancel_, {})) {
            cancel();
        }
    }
    // Keeps the listener attached for ever (or until its source goes away).
    void release() { cancel_ = {}; }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// Several subscriptions that end together, such as everything a view bound.
class SubscriptionBag {
public:
    void add(Subscription subscription) { items_.push_back(std::move(subscription)); }
    void clear() { items_.clear(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace platform::bind
