// Shared objects by type, handed to every command and mediated view. The
// injector does not own what it holds.
#pragma once

#include <typeindex>
#include <unordered_map>

namespace platform::mvc {

class Injector {
public:
    template <typename T>
    void map(T* object) {
        objects_[std::type_index(typeid(T))] = object;
    }
    template <typename T>
    void unmap() {
        objects_.erase(std::type_index(typeid(T)));
    }
    // The object mapped under T, or nullptr.
    template <typename T>
    T* get() const {
        auto found = objects_.find(std::type_index(typeid(T)));
        return found == objects_.end() ? nullptr : static_cast<T*>(found->second);
    }
    template <typename T>
    bool has() const {
        return objects_.count(std::type_index(typeid(T))) > 0;
    }

private:
    std::unordered_map<std::type_index, void*> objects_;
};

}  // namespace platform::mvc
