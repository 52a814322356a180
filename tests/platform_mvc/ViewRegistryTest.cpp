/*
 * Checks a registry that keeps shared objects under unique names and returns them only as the type
 * they were registered as. Removing a name also disposes the object if it offers dispose(), even
 * when it was registered under a type that doesn't show it. Misuse by the caller, such as a taken
 * or absent name, throws, while a lookup that fails returns null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/mvc/Disposable.h"
#include "platform/mvc/ViewRegistry.h"

namespace {

using platform::mvc::Disposable;
using platform::mvc::ViewRegistry;

struct Plain {
    int id = 0;
};

class Closable : public Disposable {
public:
    void dispose() override { ++disposed; }
    int disposed = 0;
};

// A panel-like object: polymorphic, offering dispose through a second base.
class Widget {
public:
    virtual ~Widget() = default;
};
// Seen through a Widget pointer, dispose() isn't visible; reaching it takes a runtime cast across
// to the second base.
class ClosableWidget : public Widget, public Disposable {
public:
    void dispose() override { ++disposed; }
    int disposed = 0;
};

TEST(ViewRegistry, FindsObjectsByNameAsTheTypeTheyWereRegisteredAs) {
    ViewRegistry registry;
    auto layer = std::make_shared<Plain>(Plain{3});
    registry.addView("panelsContainer", layer);

    EXPECT_TRUE(registry.hasView("panelsContainer"));
    EXPECT_EQ(registry.getView<Plain>("panelsContainer"), layer);
    // Asking for the wrong type gives null, just like an absent name, so a null result doesn't
    // show that the name is free.
    EXPECT_EQ(registry.getView<Closable>("panelsContainer"), nullptr);
    EXPECT_EQ(registry.getView<Plain>("absent"), nullptr);
    EXPECT_FALSE(registry.hasView("absent"));
}

// None of the three refused calls may alter the registry, which still holds the one panel at the
// end.
TEST(ViewRegistry, TakenNameAndAbsentNameAreErrorsOfTheCaller) {
    ViewRegistry registry;
    registry.addView("AlertPanel", std::make_shared<Plain>());
    EXPECT_THROW(registry.addView("AlertPanel", std::make_shared<Plain>()), std::invalid_argument);
    EXPECT_THROW(registry.removeView("WaitPanel"), std::invalid_argument);
    EXPECT_THROW(registry.addView("Null", std::shared_ptr<Plain>()), std::invalid_argument);
    EXPECT_EQ(registry.size(), 1u);
}

TEST(ViewRegistry, RemovalDisposesObjectsThatOfferIt) {
    ViewRegistry registry;
    auto closable = std::make_shared<Closable>();
    auto widget = std::make_shared<ClosableWidget>();
    registry.addView("closable", closable);
    // Registered as a Widget on purpose, so the registry has to discover the Disposable side by
    // itself.
    registry.addView("widget", std::shared_ptr<Widget>(widget));
    registry.addView("plain", std::make_shared<Plain>());

    registry.removeView("closable");
    registry.removeView("widget");
    registry.removeView("plain");

    EXPECT_EQ(closable->disposed, 1);
    EXPECT_EQ(widget->disposed, 1) << "dispose offered through a second base was not found";
    EXPECT_EQ(registry.size(), 0u);
}

TEST(ViewRegistry, DisposeRunsAfterTheNameIsFreeAndOnALiveObject) {
    // A panel's dispose detaches it and may register a successor at once.
    ViewRegistry registry;
    class Reregistering : public Disposable {
    public:
        explicit Reregistering(ViewRegistry& registry) : registry_(registry) {}
        void dispose() override {
            nameWasFree = !registry_.hasView("panel");
            // This succeeds only if the name was released before dispose() ran, since adding under
            // a taken name throws.
            registry_.addView("panel", std::make_shared<Plain>());
        }
        bool nameWasFree = false;

    private:
        ViewRegistry& registry_;
    };
    auto panel = std::make_shared<Reregistering>(registry);
    std::weak_ptr<Reregistering> weak = panel;
    // Moving the pointer in leaves the registry as the only owner. It has to keep the panel alive
    // while dispose() runs and let go of it before removeView() returns.
    registry.addView("panel", std::move(panel));

    registry.removeView("panel");
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(registry.hasView("panel"));
}

// Later changes to the registry don't reach a snapshot: it still lists "a" and not "b". It shares
// ownership too, so the removed object stays usable through it.
TEST(ViewRegistry, SnapshotIsACopy) {
    ViewRegistry registry;
    registry.addView("a", std::make_shared<Plain>());
    ViewRegistry::Snapshot snapshot = registry.getViews();
    registry.removeView("a");
    registry.addView("b", std::make_shared<Plain>());
    ASSERT_EQ(snapshot.size(), 1u);
    EXPECT_TRUE(snapshot.count("a"));
    EXPECT_NE(snapshot.at("a").as<Plain>(), nullptr) << "the snapshot does not keep its objects";
}

}  // namespace
