// Shared objects by type, handed to every command and mediated view. The
// injector does not own what it holds. Types are keyed through their pointer
// type, so an object can be mapped where its class is only declared.
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/mvc/Event.h"

namespace platform::mvc {

class Injector {
public:
    template <typename T>
    void map(T* object) {
        objects_[key<T>()] = const_cast<void*>(static_cast<const void*>(object));
    }
    template <typename T>
    void unmap() {
        objects_.erase(key<T>());
    }
    // The object mapped under T, or nullptr.
    template <typename T>
    T* get() const {
        auto found = objects_.find(key<T>());
        return found == objects_.end() ? nullptr : static_cast<T*>(found->second);
    }
    template <typename T>
    bool has() const {
        return objects_.count(key<T>()) > 0;
    }

    // Objects under a name as well as a type, for the shared objects that are
    // known by name (the dispatcher "core").
    template <typename T>
    void mapNamed(const std::string& name, T* object) {
        named_[Named{key<T>(), name}] = const_cast<void*>(static_cast<const void*>(object));
    }
    template <typename T>
    T* getNamed(const std::string& name) const {
        auto found = named_.find(Named{key<T>(), name});
        return found == named_.end() ? nullptr : static_cast<T*>(found->second);
    }

    // The event a command is being created for, as its own class (or any base
    // of it), while the command map injects that command; nullptr otherwise.
    template <typename T>
    T* event() const {
        return dynamic_cast<T*>(event_);
    }
    // Sets the event of the creation under way; returns the previous one so
    // a nested creation can put it back.
    Event* setEvent(Event* event) { return std::exchange(event_, event); }

private:
    template <typename T>
    static std::type_index key() {
        return std::type_index(typeid(T*));
    }
    struct Named {
        std::type_index type;
        std::string name;
        bool operator==(const Named&) const = default;
    };
    struct NamedHash {
        size_t operator()(const Named& named) const {
            return named.type.hash_code() ^ (std::hash<std::string>{}(named.name) << 1);
        }
    };
    std::unordered_map<std::type_index, void*> objects_;
    std::unordered_map<Named, void*, NamedHash> named_;
    Event* event_ = nullptr;
};

}  // namespace platform::mvc
