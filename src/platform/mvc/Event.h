// An event of the system: a type string, optional data and an optional
// callback. Event classes of the game derive from it and add their type
// constants; several classes may share one type string.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform::mvc {

// A continuation without arguments, run by the handler when its work is done.
using Callback = std::function<void()>;

enum class Bubbles { No, Yes };

class Event {
public:
    explicit Event(std::string type, std::any data = {}, Callback callback = {},
                   Bubbles bubbles = Bubbles::Yes)
        : data(std::move(data)),
          callback(std::move(callback)),
          type_(std::move(type)),
          bubbles_(bubbles == Bubbles::Yes) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    // The name of the event's class, such as "WorldEvent".
    virtual const char* className() const { return "Event"; }
    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
    // Whether the data and callback are meant for the event's command alone:
    // when the core hands listeners a copy of such an event, the copy carries
    // neither.
    virtual bool payloadIsForCommand() const { return false; }

    // The data as T, or nullptr when it holds something else.
    template <typename T>
    T* dataAs() {
        return std::any_cast<T>(&data);
    }
    template <typename T>
    const T* dataAs() const {
        return std::any_cast<T>(&data);
    }

    void stopPropagation() { propagationStopped_ = true; }
    void stopImmediatePropagation() {
        propagationStopped_ = true;
        immediateStopped_ = true;
    }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediateStopped_; }
    void resetPropagation() {
        propagationStopped_ = false;
        immediateStopped_ = false;
    }

    std::any data;
    Callback callback;

private:
    std::string type_;
    bool bubbles_;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

// Declares className() and clone() for an event class.
#define PLATFORM_EVENT_CLASS(Name)                                   \
    const char* className() const override {                         \
        return #Name;                                                \
    }                                                                \
    std::unique_ptr<::platform::mvc::Event> clone() const override { \
        return std::make_unique<Name>(*this);                        \
    }

}  // namespace platform::mvc
