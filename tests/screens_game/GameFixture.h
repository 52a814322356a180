// The UI fixture with what the game screen adds: the runtime's timers on the
// manual clock, a seeded random source, the game's art counter and card
// tables that stand in for the card-table module.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/core/utils/RandomSource.h"
#include "frame/sound/SoundModel.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"
#include "platform/runtime/TimerQueue.h"
#include "screens/game/host/GameArt.h"
#include "screens/game/host/GameScreenServices.h"
#include "screens/game/host/GameTable.h"
#include "ui/UiFixture.h"

namespace gametest {

// A deck whose GPU view is a card-sized quad with one card quad on top.
class FakeDeck : public screens::game::host::TutorDeck {
public:
    // The deck shares ownership of both nodes, so they survive being taken out of their parents,
    // as happens when a test moves the card or the whole view elsewhere.
    FakeDeck() : view_(platform::gpu::Container::create("deck")) {
        card_ = platform::gpu::Quad::create(90, 125, 0xFFFFFF);
        view_->addChild(card_);
    }
    std::shared_ptr<platform::gpu::Node> gpuView() const override { return view_; }
    // Brings back whatever was moved to another parent: first the view to its home, then the card
    // onto the view. A node that still has its own parent keeps its present position. A deck that
    // was never placed has no home, so only its card is restored.
    void toDefault() override {
        ++defaults;
        if (home_ != nullptr && view_->parent() != home_) {
            view_->removeFromParent();
            view_->setPosition(homeX_, homeY_);
            home_->addChild(view_);
        }
        if (card_->parent() != view_.get()) {
            card_->removeFromParent();
            card_->setPosition(0, 0);
            view_->addChild(card_);
        }
        // Dropped so that a callback set for an earlier step cannot fire after the reset.
        tutorCallback = nullptr;
    }
    std::shared_ptr<platform::gpu::Node> lastCard() const override { return card_; }
    void setUpdateTutorCallback(std::function<void()> callback) override {
        tutorCallback = std::move(callback);
    }
    // Remembers the home by plain pointer, so the container must outlive any later toDefault call.
    // FakeTable meets this by declaring its layer before its decks, which are therefore destroyed
    // first.
    void place(platform::gpu::Container& home, float x, float y) {
        home_ = &home;
        homeX_ = x;
        homeY_ = y;
        view_->setPosition(x, y);
        home.addChild(view_);
    }

    std::function<void()> tutorCallback;
    int defaults = 0;

private:
    std::shared_ptr<platform::gpu::Container> view_;
    std::shared_ptr<platform::gpu::Quad> card_;
    platform::gpu::Container* home_ = nullptr;
    float homeX_ = 0;
    float homeY_ = 0;
};

// Builds its decks on one layer inside the host and records the calls made to it in public fields,
// so a test can read them back.
class FakeTable : public screens::game::host::GameTable {
public:
    FakeTable(platform::gpu::Container& host, std::size_t decks)
        : controller_(std::make_shared<platform::classic::DisplayObjectContainer>()),
          layer_(platform::gpu::Container::create("table")) {
        layer_->setY(100);
        host.addChild(layer_);
        for (std::size_t i = 0; i < decks; ++i) {
            auto deck = std::make_unique<FakeDeck>();
            // Seven columns, 105.5 apart. Decks 0 to 5 form the upper row and the rest the lower
            // one: deck 5 stands at x 536.5, y 7, deck 6 at x 642, y 170, and deck 7 starts again
            // at x 9, y 170.
            deck->place(*layer_, 9 + 105.5f * static_cast<float>(i % 7), i < 6 ? 7 : 170);
            decks_.push_back(std::move(deck));
        }
    }
    std::shared_ptr<platform::classic::DisplayObject> controller() const override {
        return controller_;
    }
    // Only noted for the test; the layer stays where the constructor put it.
    void setPosition(float x, float y) override {
        placeX = x;
        placeY = y;
    }
    screens::game::host::TutorDeck* deck(std::size_t index) override {
        // An index past the last deck gives null, whereas fake() below does no check and needs a
        // valid index.
        return index < decks_.size() ? decks_[index].get() : nullptr;
    }
    FakeDeck* fake(std::size_t index) { return decks_[index].get(); }
    void hideLastCards() override { ++hides; }

    float placeX = 0;
    float placeY = 0;
    int hides = 0;

private:
    std::shared_ptr<platform::classic::DisplayObjectContainer> controller_;
    std::shared_ptr<platform::gpu::Container> layer_;
    std::vector<std::unique_ptr<FakeDeck>> decks_;
};

// Keeps the table it made last for each side, so a test can reach the same object the screen uses.
// A further call replaces that pointer.
class FakeTables : public screens::game::host::TableFactory {
public:
    std::shared_ptr<screens::game::host::GameTable> playerTable(
        platform::gpu::Container& host) override {
        player = std::make_shared<FakeTable>(host, 13);
        return player;
    }
    std::shared_ptr<screens::game::host::GameTable> opponentTable(
        platform::gpu::Container& host) override {
        opponent = std::make_shared<FakeTable>(host, 4);
        return opponent;
    }
    std::shared_ptr<platform::gpu::Node> dragLayer() const override { return layer; }
    void initCardSkin() override { ++skins; }
    void resetDropTargets() override {}
    // Tests set the flag themselves; nothing here changes it.
    bool isDragging() const override { return dragging; }

    std::shared_ptr<FakeTable> player;
    std::shared_ptr<FakeTable> opponent;
    std::shared_ptr<platform::gpu::Container> layer = platform::gpu::Container::create("drag");
    int skins = 0;
    bool dragging = false;
};

// Ties the fakes, the clock and the core together. Tests set model values or pendingLoad
// behaviour, move time with run() and read the effects from the fakes' counters.
class GameFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        // Must come before the model is filled in below, because it replaces the core and its game
        // model; values set earlier would be lost with the old one.
        rebuildCoreWithSound();
        art = std::make_unique<screens::game::host::GameArt>(
            *assets, [this](const std::vector<std::string>& paths, std::function<void()> done) {
                // The callback is stored before the load may finish, since finishLoad takes it
                // from pendingLoad. With loadAtOnce off, it waits there until the test calls
                // finishLoad.
                loads.push_back(paths);
                pendingLoad = std::move(done);
                if (loadAtOnce) {
                    finishLoad();
                }
            });
        // Built after the art object, which it is given by reference.
        services = std::make_unique<screens::game::host::GameScreenServices>(
            screens::game::host::GameScreenServices{timers, random, *art, tables, stage, *gpuRoot});
        frame::models::GameModel& game = *core->gameModel();
        // Equal bounds leave no spread, so the deck animation delay is 30 whatever the random
        // source returns.
        game.minDeckAnimationDelay = 30;
        game.maxDeckAnimationDelay = 30;
        game.deckAnimationChance = 1;
        game.messageDelay = 3;
        game.botChatPeriod = 0;
        game.botChatChance = 0;
        game.endGameTutorialDelay = 30;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("p1");
        player->username = std::string("Alice Smith_guest");
        player->level = 3;
        game.player = player;
        game.opponentName = std::string("Bob_bot");
    }

    // The UI fixture's core, with a sound model for the corner menu.
    void rebuildCoreWithSound() {
        // The old core goes first, so that two cores never share the stage and the GPU root.
        core.reset();
        frame::core::CoreSetup setup;
        setup.uiModel = [] { return std::make_shared<frame::models::UIModel>(); };
        setup.gameModel = [](platform::mvc::EventDispatcher& dispatcher) {
            return std::make_shared<frame::models::GameModel>(&dispatcher);
        };
        setup.soundModel = [](platform::mvc::EventDispatcher&) {
            return std::make_shared<frame::sound::SoundModel>(frame::sound::SoundServices{});
        };
        setup.commands = &commands;
        setup.mediator = ui::panels::BaseMediator::factory();
        setup.createGpuLayers = [this](platform::mvc::ViewRegistry& views) {
            for (const auto& layer : frame::core::DISPLAY_LAYERS) {
                auto container = platform::gpu::Container::create(std::string(layer.gpuName));
                // Layers are added in the order of DISPLAY_LAYERS, so a later one is drawn above
                // an earlier one. Each is also registered under its own name for lookup.
                gpuRoot->addChild(container);
                views.addView(std::string(layer.gpuName), container);
            }
        };
        core = std::make_unique<frame::core::ApplicationCore>(stage, std::move(setup));
        // Points the shared UI context at the new core, as the previous one no longer exists.
        ui::gpu::UiContext::services().dispatcher = core.get();
    }

    void TearDown() override {
        // The services were built around the art object and the GPU root, so they are released
        // before the base fixture takes its parts down.
        services.reset();
        uitest::UiFixture::TearDown();
    }

    void finishLoad() {
        // Textures are in place before the callback runs, so code that continues from it finds
        // them.
        addArt("g", 256, 256);
        addArt("w", 400, 300);
        // Emptying pendingLoad before the call lets the callback start another load without its
        // new entry being wiped, and keeps a repeated finishLoad from calling it twice.
        if (auto done = std::exchange(pendingLoad, nullptr)) {
            done();
        }
    }
    void addArt(const std::string& name, int width, int height) {
        assets->addTexture(name, platform::gpu::Texture::fromColor(width, height, 0xFF336633));
    }

    // Moves the clock, the tweens and the runtime's timers in display frames.
    void run(double seconds) {
        const double frame = 1.0 / 60;
        double left = seconds;
        // The small limit swallows the rounding left over from repeated subtraction, which would
        // otherwise add a tiny extra frame.
        while (left > 1e-9) {
            const double dt = left < frame ? left : frame;
            tweens.step(dt);
            // The clock takes whole milliseconds, so a full frame of 16.67 counts as 17. run(0.1)
            // makes 6 frames and moves the clock 102 ms, while the tweens move 0.1 s.
            clock.advance(static_cast<std::int64_t>(dt * 1000 + 0.5));
            // Runs after the clock has moved, so a timer due within this frame fires in it.
            timers.runDue(clock.nowMs());
            left -= dt;
        }
        // Deferred stage work is flushed once at the end of the run, not after each frame.
        stage.flushDeferred();
    }

    platform::runtime::TimerQueue timers{clock};
    frame::core::utils::SeededRandomSource random{7};
    FakeTables tables;
    std::unique_ptr<screens::game::host::GameArt> art;
    std::unique_ptr<screens::game::host::GameScreenServices> services;
    std::vector<std::vector<std::string>> loads;
    std::function<void()> pendingLoad;
    bool loadAtOnce = true;
};

}  // namespace gametest
