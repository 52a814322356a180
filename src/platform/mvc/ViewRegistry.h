// Objects by name: the display layer containers of both trees and the open
// panels. The core, the panel manager and commands use it. An object is read
// back as the type it was registered as.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/mvc/ViewHandle.h"

namespace platform::mvc {

class ViewRegistry {
public:
    using Snapshot = std::map<std::string, ViewHandle>;

    // Throws std::invalid_argument when the name is taken or the object null.
    template <typename T>
    void addView(const std::string& name, std::shared_ptr<T> object) {
        add(name, ViewHandle::of(std::move(object)));
    }
    void add(const std::string& name, ViewHandle handle);

    // The object under the name as T, or nullptr when the name is free or
    // holds an object registered as another type.
    template <typename T>
    std::shared_ptr<T> getView(const std::string& name) const {
        auto found = views_.find(name);
        return found == views_.end() ? nullptr : found->second.template as<T>();
    }
    ViewHandle get(const std::string& name) const;
    bool hasView(const std::string& name) const;

    // Forgets the name and then calls the object's dispose() when it offers
    // one. Throws std::invalid_argument when the name is not registered.
    void removeView(const std::string& name);

    // A copy of the whole map, for callers that change the registry while
    // they walk it.
    Snapshot getViews() const { return views_; }
    size_t size() const { return views_.size(); }

private:
    Snapshot views_;
};

}  // namespace platform::mvc
