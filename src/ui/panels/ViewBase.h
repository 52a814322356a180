// The base of the classic sub-views inside panels. The mediator injects the
// core dispatcher and calls initialize() when the view reaches the stage;
// bindings made with setBinding end when it leaves the stage.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/bind/Bindable.h"
#include "platform/bind/Chain.h"
#include "platform/bind/Subscription.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/mvc/EventDispatcher.h"

namespace ui::panels {

class ViewBase : public platform::classic::DisplayObjectContainer {
public:
    ViewBase();
    ~ViewBase() override;

    std::string_view className() const override { return "ViewBase"; }

    platform::mvc::EventDispatcher* dispatcher = nullptr;
    std::shared_ptr<platform::classic::DisplayObject> asset;

    void inject(const platform::mvc::Injector& injector) override;
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage();
    virtual void dispose() {}

    // The site takes the host's value at once and after every change.
    template <typename T>
    void setBinding(platform::bind::Bindable<T>& host, std::function<void(const T&)> site) {
        watchers_.add(host.bind(std::move(site)));
    }
    // The site takes the field of the record the host holds (a property
    // chain), and follows the host to each new record; absent while the host
    // holds none.
    template <typename Pointer, typename Record, typename Field>
    void setBinding(platform::bind::Bindable<Pointer>& host,
                    platform::bind::Bindable<Field> Record::*field,
                    std::type_identity_t<std::function<void(const Field&)>> site,
                    std::type_identity_t<Field> absent = {}) {
        watchers_.add(platform::bind::bindChain(host, field, std::move(site), std::move(absent)));
    }
    size_t bindingCount() const { return watchers_.size(); }

private:
    void onAdded();
    void onRemoved();

    platform::mvc::ListenerId addedListener_ = 0;
    platform::mvc::ListenerId removedListener_ = 0;
    platform::bind::SubscriptionBag watchers_;
};

}  // namespace ui::panels
