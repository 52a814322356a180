// What view mediation needs of a view: its exact class name and the two steps
// a mediator runs on it. Classic display objects implement it; the defaults
// do nothing, so only the views that declare dependencies override them.
#pragma once

#include <string_view>

#include "platform/mvc/Injector.h"

namespace platform::mvc {

class MediatedView {
public:
    virtual ~MediatedView() = default;
    // The name of the object's own class; a subclass returns its own name, so
    // mediation by class name never covers subclasses.
    virtual std::string_view className() const = 0;
    // Takes the shared objects the view needs.
    virtual void inject(const Injector& injector) { (void)injector; }
    // Runs after inject, each time the view reaches the stage with a new mediator.
    virtual void initialize() {}
};

}  // namespace platform::mvc
