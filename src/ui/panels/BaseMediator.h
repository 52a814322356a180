// The mediator of every panel and sub-view class: it injects the shared
// objects the view declares and then runs the view's initialize(); its own
// clean-up does nothing.
#pragma once

#include <memory>

#include "platform/mvc/Mediator.h"
#include "platform/mvc/MediatorMap.h"

namespace ui::panels {

class BaseMediator : public platform::mvc::Mediator {
public:
    using platform::mvc::Mediator::Mediator;

    // What the application core maps each view class to.
    static platform::mvc::MediatorFactory factory() {
        return
            [](platform::mvc::MediatedView& view) { return std::make_unique<BaseMediator>(view); };
    }
};

}  // namespace ui::panels
