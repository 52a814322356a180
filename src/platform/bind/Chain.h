// Property chains: a binding to a field of the record that an observable
// value holds, such as the player's tickets through the model's player. The
// chain follows the record the host holds now: when the host takes another
// record, the site gets that record's field and then its changes, and the
// field of the record let go is no longer watched.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/bind/Bindable.h"
#include "platform/bind/Subscription.h"

namespace platform::bind {

// Binds site to record->*field for the record (a pointer type) that host
// holds: the site is called at once, on every change of the field and on
// every change of the record. While host holds no record the site gets
// absent. Ending the returned subscription ends both links.
template <typename Pointer, typename Record, typename Field>
[[nodiscard]] Subscription bindChain(Bindable<Pointer>& host, Bindable<Field> Record::*field,
                                     std::type_identity_t<std::function<void(const Field&)>> site,
                                     std::type_identity_t<Field> absent = {}) {
    struct Link {
        Subscription inner;
    };
    auto link = std::make_shared<Link>();
    auto shared = std::make_shared<std::function<void(const Field&)>>(std::move(site));
    Subscription outer =
        host.bind([link, shared, field, absent = std::move(absent)](const Pointer& record) {
            link->inner.reset();
            if (!record) {
                (*shared)(absent);
                return;
            }
            link->inner =
                ((*record).*field).bind([shared](const Field& value) { (*shared)(value); });
        });
    return Subscription([link, outer = std::make_shared<Subscription>(std::move(outer))] {
        outer->reset();
        link->inner.reset();
    });
}

}  // namespace platform::bind
