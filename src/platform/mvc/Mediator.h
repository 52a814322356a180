// Attached to a mapped view while it is on the stage. This base injects the
// shared objects into the view and then runs the view's initialize(); its
// clean-up does nothing. Mediators with more to do derive from it.
#pragma once

#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatedView.h"

namespace platform::mvc {

class Mediator {
public:
    explicit Mediator(MediatedView& view) : view_(view) {}
    virtual ~Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // Runs once, inside the adding of the view to the stage, before the view's
    // own added-to-stage listeners.
    virtual void initialize(const Injector& injector) {
        view_.inject(injector);
        view_.initialize();
    }
    // Runs when the view has left the stage, before the mediator is dropped.
    virtual void dispose() {}

    MediatedView& view() const { return view_; }

private:
    MediatedView& view_;  // not owned: the view outlives its stay on the stage
};

}  // namespace platform::mvc
