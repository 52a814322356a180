// One object of the view registry, whatever its type. It is read back as the
// type it was registered as; a handle keeps the object alive.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/mvc/Disposable.h"

namespace platform::mvc {

class ViewHandle {
public:
    ViewHandle() = default;

    template <typename T>
    static ViewHandle of(std::shared_ptr<T> object) {
        ViewHandle handle;
        if constexpr (std::is_base_of_v<Disposable, T>) {
            handle.disposable_ = object.get();
        } else if constexpr (std::is_polymorphic_v<T>) {
            handle.disposable_ = dynamic_cast<Disposable*>(object.get());
        }
        handle.type_ = std::type_index(typeid(T));
        handle.object_ = std::move(object);
        return handle;
    }

    // The object when it was registered as exactly T, else nullptr.
    template <typename T>
    std::shared_ptr<T> as() const {
        if (!object_ || type_ != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(object_);
    }
    template <typename T>
    bool is() const {
        return object_ && type_ == std::type_index(typeid(T));
    }

    explicit operator bool() const { return static_cast<bool>(object_); }
    std::type_index type() const { return type_; }
    const void* address() const { return object_.get(); }
    // The object's dispose hook, or nullptr when it offers none.
    Disposable* disposable() const { return disposable_; }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = std::type_index(typeid(void));
    Disposable* disposable_ = nullptr;
};

}  // namespace platform::mvc
