/*
 * Gives a view its mediator when it arrives on the stage and takes it away when it leaves. mapView
 * fills the factory table, viewAdded looks the view's class name up there and keeps the result in
 * a table of live mediators, and viewRemoved empties that entry again. Views and mediators may
 * call back into the map while either step runs, so the live table is updated before their code is
 * called.
 */
#include "platform/mvc/MediatorMap.h"

#include <stdexcept>

namespace platform::mvc {

MediatorMap::~MediatorMap() = default;

void MediatorMap::mapView(const std::string& className, MediatorFactory factory) {
    if (!factory) {
        throw std::logic_error("mediator map: empty factory for \"" + className + "\"");
    }
    auto [at, inserted] = factories_.try_emplace(className, std::move(factory));
    (void)at;
    if (!inserted) {
        throw std::logic_error("mediator map: \"" + className + "\" is already mapped");
    }
}

bool MediatorMap::isMapped(std::string_view className) const {
    return factories_.find(className) != factories_.end();
}

void MediatorMap::viewAdded(MediatedView& view) {
    auto factory = factories_.find(view.className());
    // A second arrival without a departure in between keeps the mediator it has; its initialize()
    // does not run again.
    if (factory == factories_.end() || live_.count(&view) > 0) {
        return;
    }
    std::shared_ptr<Mediator> mediator = factory->second(view);
    if (!mediator) {
        return;
    }
    // Registered before it runs, so that a view which leaves the stage inside
    // its own initialize() has its mediator dropped, not kept; the local
    // reference keeps the running mediator alive until it returns.
    live_.emplace(&view, mediator);
    try {
        mediator->initialize(injector_);
    } catch (...) {
        // The entry is compared, not just looked up: if the view left and came back during
        // initialize(), the entry belongs to a newer mediator and must stay.
        auto found = live_.find(&view);
        if (found != live_.end() && found->second == mediator) {
            live_.erase(found);
        }
        throw;
    }
}

void MediatorMap::viewRemoved(MediatedView& view) {
    auto found = live_.find(&view);
    if (found == live_.end()) {
        return;
    }
    std::shared_ptr<Mediator> mediator = std::move(found->second);
    // Erased before dispose(), so a nested viewRemoved for the same view finds nothing and cannot
    // dispose twice.
    live_.erase(found);
    mediator->dispose();
}

bool MediatorMap::hasMediator(const MediatedView& view) const {
    return live_.count(&view) > 0;
}

const Mediator* MediatorMap::mediatorOf(const MediatedView& view) const {
    auto found = live_.find(&view);
    return found != live_.end() ? found->second.get() : nullptr;
}

}  // namespace platform::mvc
