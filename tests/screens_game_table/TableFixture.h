// The player's and the opponent's tables on a GPU stage of 1365 x 768 with
// the engine's commands mapped on the dispatcher, a manual clock and tween
// engine, placeholder card art at the generated sizes and a drag manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineHarness.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/cards/GpuCardSkin.h"
#include "screens/game/decks/DeckView.h"
#include "screens/game/decks/TableServices.h"
#include "screens/game/dragdrop/DragDropManager.h"
#include "screens/game/table/KlondikeSolitaireOpponentTable.h"
#include "screens/game/table/KlondikeSolitaireTable.h"

namespace tabletest {

class NoDecoder final : public platform::assets::ImageDecoder {
public:
    std::shared_ptr<platform::gpu::TextureSource> decodeFile(
        const std::filesystem::path&) override {
        return nullptr;
    }
};

class FakeScreenState final : public screens::game::decks::GameScreenState {
public:
    bool assetsLoaded() const override { return loaded; }
    bool serverConnected() const override { return connected; }
    bool loaded = true;
    bool connected = true;
};

// Solid textures under the names and at the sizes of the generated card atlas.
void addCardArt(platform::assets::AssetManager& assets, std::size_t backs = 5);

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    screens::game::decks::TableServices services();
    // Empty tables for both players (the dealt foundation suits), for tests
    // that lay out their own cards.
    void emptyTables();
    // The player's table over the harness's player table model.
    std::shared_ptr<screens::game::table::KlondikeSolitaireTable> makeTable();
    std::shared_ptr<screens::game::table::KlondikeSolitaireOpponentTable> makeOpponentTable();

    // Display frames of 1/60 s on the tween engine, the clock and the clips.
    void advance(double seconds);
    // A touch down and up at a stage point.
    void tapAt(platform::gpu::Point point);
    void tap(const platform::gpu::Node& node);
    // A press at from, moves in steps to to, and a release there.
    void drag(platform::gpu::Point from, platform::gpu::Point to, int steps = 6);
    platform::gpu::Point centreOf(const platform::gpu::Node& node) const;

    screens::game::decks::DeckView& deck(std::size_t screenIndex) {
        return *table->decks().at(screenIndex);
    }
    engine::table::TableModel& model() { return engine.table(); }

    enginetest::EngineHarness engine;
    std::unique_ptr<platform::assets::AssetManager> assets;
    platform::runtime::ManualClock clock{100000};
    platform::tween::TweenEngine tweens;
    platform::gpu::AnimationClock animationClock;
    std::shared_ptr<platform::gpu::Stage> stage;
    std::shared_ptr<platform::gpu::Container> host;
    FakeScreenState screen;
    std::shared_ptr<screens::game::DragDropManager> manager;
    std::shared_ptr<screens::game::table::KlondikeSolitaireTable> table;
    std::shared_ptr<screens::game::table::KlondikeSolitaireOpponentTable> opponent;
};

}  // namespace tabletest
