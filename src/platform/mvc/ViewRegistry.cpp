/*
 * Keeps named objects and controls how a name is given up. add refuses a taken name instead of
 * replacing its object, and removeView frees the name before the object's dispose() runs.
 */
#include "platform/mvc/ViewRegistry.h"

#include <stdexcept>

namespace platform::mvc {

void ViewRegistry::add(const std::string& name, ViewHandle handle) {
    if (!handle) {
        throw std::invalid_argument("view registry: null object for \"" + name + "\"");
    }
    auto [at, inserted] = views_.try_emplace(name, std::move(handle));
    (void)at;
    if (!inserted) {
        throw std::invalid_argument("view registry: \"" + name + "\" is already registered");
    }
}

ViewHandle ViewRegistry::get(const std::string& name) const {
    auto found = views_.find(name);
    // The copied handle shares ownership, so the object stays usable for the caller even after its
    // name is removed.
    return found == views_.end() ? ViewHandle{} : found->second;
}

bool ViewRegistry::hasView(const std::string& name) const {
    return views_.find(name) != views_.end();
}

void ViewRegistry::removeView(const std::string& name) {
    auto found = views_.find(name);
    if (found == views_.end()) {
        throw std::invalid_argument("view registry: \"" + name + "\" is not registered");
    }
    // The handle keeps the object alive through dispose(), which may detach it
    // from the display list or touch the registry again.
    ViewHandle handle = std::move(found->second);
    // During dispose() the name already counts as free: hasView is false and the name can be
    // registered again. It stays free if dispose() throws.
    views_.erase(found);
    if (Disposable* disposable = handle.disposable()) {
        disposable->dispose();
    }
}

}  // namespace platform::mvc
