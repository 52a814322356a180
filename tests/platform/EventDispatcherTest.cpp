/*
 * Checks the order, lifetime and data rules of a dispatcher keyed by event name, and the change
 * rule of a bindable value. Listeners write into a local list, counter or event that the test
 * owns, and dispatch is synchronous, so the record can be compared as soon as dispatchEvent
 * returns. Order is checked by comparing whole lists, which also catches an extra or missing call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bind/Bindable.h"
#include "platform/mvc/EventDispatcher.h"

using platform::mvc::Event;
using platform::mvc::EventDispatcher;

TEST(EventDispatcher, RunsListenersByPriorityThenSubscriptionOrder) {
    EventDispatcher d;
    std::vector<std::string> order;
    d.addEventListener(
        "t", [&](Event&) { order.push_back("low"); }, -10);
    d.addEventListener("t", [&](Event&) { order.push_back("a"); });
    // Added third but heard first: 5 beats the default priority, which in turn beats -10. "a" and
    // "b" share the default, so their order is that of subscription.
    d.addEventListener(
        "t", [&](Event&) { order.push_back("high"); }, 5);
    d.addEventListener("t", [&](Event&) { order.push_back("b"); });
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(order, (std::vector<std::string>{"high", "a", "b", "low"}));
}

TEST(EventDispatcher, ListenerSetIsFixedWhenDispatchBegins) {
    EventDispatcher d;
    std::vector<std::string> order;
    // Captured by reference because the id exists only once the second listener is added, after
    // the first lambda is written. It is set before the dispatch that reads it.
    platform::mvc::ListenerId second = 0;
    d.addEventListener("t", [&](Event&) {
        order.push_back("first");
        d.addEventListener("t", [&](Event&) { order.push_back("added"); });
        d.removeEventListener("t", second);
    });
    second = d.addEventListener("t", [&](Event&) { order.push_back("second"); });
    d.dispatchEvent(Event("t"));
    // Added during the dispatch: missed it. Removed during it: still heard it.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    d.dispatchEvent(Event("t"));
    // The first listener runs again here and adds another "added", which misses this round just as
    // the first one missed the last. So the word appears once, not twice.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST(EventDispatcher, NestedDispatchRunsDepthFirst) {
    EventDispatcher d;
    std::vector<std::string> order;
    d.addEventListener("outer", [&](Event&) {
        order.push_back("outer-start");
        d.dispatchEvent(Event("inner"));
        order.push_back("outer-end");
    });
    d.addEventListener("inner", [&](Event&) { order.push_back("inner"); });
    d.dispatchEvent(Event("outer"));
    EXPECT_EQ(order, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
}

TEST(EventDispatcher, SubscriptionRemovesListenerWhenItEnds) {
    EventDispatcher d;
    int calls = 0;
    {
        auto s = d.listen("t", [&](Event&) { ++calls; });
        d.dispatchEvent(Event("t"));
    }
    d.dispatchEvent(Event("t"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("t"));
}

TEST(EventDispatcher, DataCarriesResultBackToRaiser) {
    EventDispatcher d;
    d.addEventListener("t", [](Event& e) { e.data = 42; });
    // A named event, not a temporary, so that what the listener stored can still be read after the
    // dispatch.
    Event e("t");
    d.dispatchEvent(e);
    ASSERT_NE(e.dataAs<int>(), nullptr);
    EXPECT_EQ(*e.dataAs<int>(), 42);
}

TEST(Bindable, AnnouncesOnlyRealChanges) {
    platform::bind::Bindable<int> value(1);
    std::vector<int> seen;
    // Binding calls the listener at once with the current 1, which is why seen starts with a value
    // nobody assigned. Assigning an equal value adds nothing, and 3 comes after the subscription
    // has ended.
    auto s = value.bind([&](const int& v) { seen.push_back(v); });
    value = 1;
    value = 2;
    value = 2;
    s.reset();
    value = 3;
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}
