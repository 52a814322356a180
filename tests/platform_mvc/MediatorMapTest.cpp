/*
 * Checks how mediators follow views on and off the stage. When a view is added, the map looks up
 * its class name, has the view injected and then initialised, and keeps a mediator for it; when
 * the view is removed, the mediator is disposed and dropped. The test views log their steps and
 * the mediators count their disposals in the fixture, so both can be checked after the mediator
 * itself is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatedView.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/MediatorMap.h"

namespace {

using platform::mvc::Injector;
using platform::mvc::MediatedView;
using platform::mvc::Mediator;
using platform::mvc::MediatorMap;

struct SharedModel {};

class DeckView : public MediatedView {
public:
    std::string_view className() const override { return "DeckView"; }
    void inject(const Injector& injector) override {
        model = injector.get<SharedModel>();
        steps.push_back("inject");
    }
    // Logs "no model" if it runs before inject(), so the expected steps prove the order as well as
    // the calls.
    void initialize() override { steps.push_back(model != nullptr ? "initialize" : "no model"); }

    SharedModel* model = nullptr;
    std::vector<std::string> steps;
};

// A subclass names its own class, so the mapping of its base does not cover it.
class WasteDeckView : public DeckView {
public:
    std::string_view className() const override { return "WasteDeckView"; }
};

// Counts into the fixture's variable, since the map owns the mediator and destroys it.
class CountingMediator : public Mediator {
public:
    CountingMediator(MediatedView& view, int& disposed) : Mediator(view), disposed_(disposed) {}
    void dispose() override { ++disposed_; }

private:
    int& disposed_;
};

class MediatorMapTest : public ::testing::Test {
protected:
    MediatorMapTest() {
        injector.map(&model);
        // The mapping is keyed by the text that className() returns, not by the C++ type.
        map.mapView("DeckView", [this](MediatedView& view) {
            return std::make_unique<CountingMediator>(view, disposed);
        });
    }

    SharedModel model;
    Injector injector;
    MediatorMap map{injector};
    int disposed = 0;
};

// Adding a view that already has a mediator changes nothing: it isn't injected again and no second
// mediator appears.
TEST_F(MediatorMapTest, InjectsThenInitialisesAMappedViewOnceWhileItStays) {
    DeckView view;
    map.viewAdded(view);
    map.viewAdded(view);
    EXPECT_EQ(view.steps, (std::vector<std::string>{"inject", "initialize"}));
    EXPECT_TRUE(map.hasMediator(view));
    EXPECT_EQ(map.liveCount(), 1u);
}

// A view that comes back is treated as new and goes through both steps again, so initialize() has
// to cope with running more than once on the same object.
TEST_F(MediatorMapTest, LeavingDropsTheMediatorAndReturningInitialisesAgain) {
    DeckView view;
    map.viewAdded(view);
    map.viewRemoved(view);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(map.hasMediator(view));
    map.viewAdded(view);
    EXPECT_EQ(view.steps,
              (std::vector<std::string>{"inject", "initialize", "inject", "initialize"}));
}

// The lookup compares names exactly and doesn't climb to base classes. A subclass that kept its
// base's className() would be mediated as that base.
TEST_F(MediatorMapTest, SubclassOfAMappedClassIsNotMediated) {
    WasteDeckView view;
    map.viewAdded(view);
    EXPECT_TRUE(view.steps.empty());
    EXPECT_FALSE(map.hasMediator(view));
}

// The fixture has already mapped DeckView, so this second mapping must throw, and so must a null
// factory under a free name.
TEST_F(MediatorMapTest, MappingAClassTwiceIsAStartUpError) {
    EXPECT_THROW(map.mapView("DeckView",
                             [](MediatedView& view) { return std::make_unique<Mediator>(view); }),
                 std::logic_error);
    EXPECT_THROW(map.mapView("TableDeckView", nullptr), std::logic_error);
}

// The exception reaches the caller of viewAdded(), and the view must not count as mediated
// afterwards.
TEST_F(MediatorMapTest, FailedInitialisationLeavesNoMediator) {
    class FailingView : public DeckView {
    public:
        std::string_view className() const override { return "FailingView"; }
        void initialize() override { throw std::runtime_error("no art"); }
    };
    map.mapView("FailingView", [](MediatedView& view) { return std::make_unique<Mediator>(view); });
    FailingView view;
    EXPECT_THROW(map.viewAdded(view), std::runtime_error);
    EXPECT_FALSE(map.hasMediator(view));
}

TEST_F(MediatorMapTest, ViewLeavingInsideItsOwnInitialisationKeepsNoMediator) {
    class LeavingView : public DeckView {
    public:
        explicit LeavingView(MediatorMap& map) : map_(map) {}
        std::string_view className() const override { return "LeavingView"; }
        // Calls back into the map while viewAdded() for the same view is still running. The map
        // must not store or use the mediator after this returns, and must dispose it exactly once.
        void initialize() override { map_.viewRemoved(*this); }

    private:
        MediatorMap& map_;
    };
    map.mapView("LeavingView", [this](MediatedView& view) {
        return std::make_unique<CountingMediator>(view, disposed);
    });
    LeavingView view(map);
    map.viewAdded(view);
    EXPECT_FALSE(map.hasMediator(view));
    EXPECT_EQ(disposed, 1);
}

}  // namespace
