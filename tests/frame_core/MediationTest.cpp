/*
 * Checks when a view entering the stage is mediated, that is, given the injector and then
 * initialised by the core. DeckView writes each stage of this to its steps, so one vector shows
 * both the order and how often it happened. The fixture builds the core before each test, and the
 * views enter through the layers that the core registered. The last test follows a request from a
 * mediated view to its command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "frame/core/events/GameEvent.h"
#include "platform/classic/DisplayObject.h"

namespace {

using frame::core::testing::CoreFixture;
using platform::classic::DisplayObject;
using platform::classic::DisplayObjectContainer;
using platform::mvc::Event;

// A mapped view class: it records injection, initialisation and its own
// added-to-stage handling in one sequence.
class DeckView : public DisplayObjectContainer {
public:
    DeckView() {
        // Registered at construction, before the view has been near a stage, and still expected to
        // run after inject and initialize.
        addEventListener(ADDED_TO_STAGE, [this](Event&) { steps.push_back("own added"); });
    }
    std::string_view className() const override { return "DeckView"; }
    void inject(const platform::mvc::Injector& injector) override {
        dispatcher = injector.getNamed<platform::mvc::EventDispatcher>("core");
        steps.push_back("inject");
    }
    void initialize() override { steps.push_back("initialize"); }

    // Stays null until inject runs, which lets a test tell a view that was passed over.
    platform::mvc::EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> steps;
};

class SpecialDeckView : public DeckView {
public:
    // Mapping goes by the exact class name, so this override alone takes the view out of mediation
    // although it inherits everything from DeckView.
    std::string_view className() const override { return "SpecialDeckView"; }
};

class MediationTest : public CoreFixture {
protected:
    void SetUp() override { buildCore(); }
};

TEST_F(MediationTest, MappedViewIsInjectedAndInitialisedBeforeItsOwnStageHandling) {
    auto& deck = layer("panelsContainer").addChild(std::make_shared<DeckView>());
    EXPECT_EQ(deck.steps, (std::vector<std::string>{"inject", "initialize", "own added"}));
    EXPECT_EQ(deck.dispatcher, core.get());
    EXPECT_TRUE(core->mediatorMap().hasMediator(deck));
}

TEST_F(MediationTest, ViewInsideAnArrivingPanelIsMediatedToo) {
    auto panel = std::make_shared<DisplayObjectContainer>();
    // The panel is on no stage yet, so adding the deck to it must not start anything.
    auto& deck = panel->addChild(std::make_shared<DeckView>());
    EXPECT_TRUE(deck.steps.empty()) << "mediated while off the stage";
    layer("topContainer").addChild(panel);
    EXPECT_EQ(deck.steps, (std::vector<std::string>{"inject", "initialize", "own added"}));
}

TEST_F(MediationTest, ReenteringTheStageInitialisesAgain) {
    DisplayObjectContainer& panels = layer("panelsContainer");
    auto deck = std::make_shared<DeckView>();
    panels.addChild(deck);
    // The local shared pointer keeps the deck alive, so the same object can come back.
    panels.removeChild(*deck);
    EXPECT_FALSE(core->mediatorMap().hasMediator(*deck)) << "the mediator outlived the stay";
    panels.addChild(deck);
    // The steps are never cleared: three from the first stay and three from the second.
    EXPECT_EQ(deck->steps, (std::vector<std::string>{"inject", "initialize", "own added", "inject",
                                                     "initialize", "own added"}));
}

TEST_F(MediationTest, SubclassOfAMappedClassGetsNoInjection) {
    auto& special = layer("panelsContainer").addChild(std::make_shared<SpecialDeckView>());
    EXPECT_EQ(special.steps, (std::vector<std::string>{"own added"}));
    EXPECT_EQ(special.dispatcher, nullptr);
}

TEST_F(MediationTest, MediatedViewRaisesItsRequestOnItself) {
    // The deck view's own request runs its command with its data and callback.
    record("DblClickCardCommand");
    auto& deck = layer("panelsContainer").addChild(std::make_shared<DeckView>());
    int heardByDeck = 0;
    deck.addEventListener(frame::core::events::GameEvent::DBL_CLICK_CARD,
                          [&](Event&) { ++heardByDeck; });
    bool calledBack = false;
    deck.dispatchEvent(frame::core::events::GameEvent(
        frame::core::events::GameEvent::DBL_CLICK_CARD, 5, [&] { calledBack = true; }));
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"DblClickCardCommand GameEvent::DoubleClickCard"}));
    EXPECT_EQ(journal.data, 5);
    EXPECT_TRUE(calledBack);
    // The request is taken on its way down from the stage, so even the view that raised it does
    // not hear it.
    EXPECT_EQ(heardByDeck, 0);
}

}  // namespace
