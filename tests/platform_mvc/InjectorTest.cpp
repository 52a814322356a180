/*
 * Checks the registry of plain pointers that hands shared objects to commands and views. Objects
 * are found by type, or by type and name, and the current event sits in a separate slot that
 * answers to its own class and its bases. A lookup that finds nothing returns null.
 */
#include <gtest/gtest.h>

#include "platform/mvc/Event.h"
#include "platform/mvc/Injector.h"

namespace {

using platform::mvc::Event;
using platform::mvc::Injector;

// Declared only: the composition root maps objects whose classes the core
// never sees.
struct OnlyDeclared;

struct Model {};

class TypedEvent : public Event {
public:
    using Event::Event;
    PLATFORM_EVENT_CLASS(TypedEvent)
};

TEST(Injector, MapsAnObjectWhoseClassIsOnlyDeclared) {
    Injector injector;
    int storage = 0;
    // The pointer is only compared and never followed, so the int behind it merely supplies a
    // valid, distinct address.
    auto* object = reinterpret_cast<OnlyDeclared*>(&storage);
    injector.map(object);
    EXPECT_EQ(injector.get<OnlyDeclared>(), object);
    EXPECT_TRUE(injector.has<OnlyDeclared>());
    injector.unmap<OnlyDeclared>();
    EXPECT_FALSE(injector.has<OnlyDeclared>());
}

TEST(Injector, KeepsTypesAndNamesApart) {
    Injector injector;
    Model byType;
    Model byName;
    injector.map(&byType);
    injector.mapNamed("core", &byName);
    EXPECT_EQ(injector.get<Model>(), &byType);
    EXPECT_EQ(injector.getNamed<Model>("core"), &byName);
    EXPECT_EQ(injector.getNamed<Model>("other"), nullptr);
    EXPECT_EQ(injector.get<int>(), nullptr);
}

TEST(Injector, OffersTheEventUnderItsOwnClassAndItsBases) {
    Injector injector;
    TypedEvent event("t");
    // The previous event is returned so that a caller can put it back after a nested creation.
    Event* previous = injector.setEvent(&event);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(injector.event<TypedEvent>(), &event);
    EXPECT_EQ(injector.event<Event>(), &event);
    Event plain("p");
    injector.setEvent(&plain);
    EXPECT_EQ(injector.event<TypedEvent>(), nullptr) << "a plain event passed for a TypedEvent";
}

}  // namespace
