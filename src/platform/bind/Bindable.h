// An observable value. It announces only a real change: storing a value equal
// to the current one (identity for pointers) calls nobody.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/bind/Subscription.h"

namespace platform::bind {

namespace detail {
// NaN is the value of an unset real, so storing NaN over NaN is no change.
template <typename T>
bool sameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (a != a && b != b);
    } else {
        return a == b;
    }
}
}  // namespace detail

template <typename T>
class Bindable {
public:
    using Listener = std::function<void(const T&)>;

    Bindable() = default;
    explicit Bindable(T initial) : value_(std::move(initial)) {}
    Bindable(const Bindable&) = delete;
    Bindable& operator=(const Bindable&) = delete;

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    // Returns true when the value changed and listeners were told.
    bool set(T value) {
        if (detail::sameValue(value_, value)) {
            return false;
        }
        value_ = std::move(value);
        notify();
        return true;
    }
    Bindable& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // Calls the listener at once with the current value, then on every change.
    [[nodiscard]] Subscription bind(Listener listener) {
        Listener copy = listener;
        Subscription s = onChange(std::move(listener));
        copy(value_);
        return s;
    }

    // Calls the listener on every change, not now.
    [[nodiscard]] Subscription onChange(Listener listener) {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
        }
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        listeners_->push_back(entry);
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> weak = listeners_;
        return Subscription([weak, entry] {
            entry->alive = false;
            if (auto list = weak.lock()) {
                std::erase(*list, entry);
            }
        });
    }

    // Announces the current value again, for values changed in place.
    void notify() {
        if (!listeners_ || listeners_->empty()) {
            return;
        }
        auto snapshot = *listeners_;
        for (const auto& entry : snapshot) {
            if (entry->alive) {
                entry->listener(value_);
            }
        }
    }

    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

private:
    struct Entry {
        Listener listener;
        bool alive;
    };
    T value_{};
    // Made on the first subscription: most values (a card's fields) are never
    // watched, and the deal creates 52 cards at once.
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> listeners_;
};

}  // namespace platform::bind
