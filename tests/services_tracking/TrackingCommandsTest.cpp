/*
 * Raises tracking events on a real dispatcher and checks the JSON records that the tracking
 * commands collect in TrackGameCommand's static list. An event travels from raise() through the
 * dispatcher's listener to the CommandMap, which runs the command registered under the mapped name
 * with the model supplied by the injector. A start event begins a new list and later events append
 * to it. Because the list and its clock hook are static, the fixture calls resetState() around
 * each test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/core/CommandRegistry.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "services/tracking/TrackGameCommand.h"
#include "services/tracking/TrackingRegistration.h"

namespace {

using frame::core::events::WorldEvent;
using services::tracking::TrackGameCommand;

class TrackingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TrackGameCommand::resetState();
        // Each reading advances the clock by one, so a timestamp also shows a record's position:
        // with one reading per record, the start gets 5000 and the seventh record 5006. The lambda
        // captures the fixture and must not be called once the fixture is gone.
        TrackGameCommand::unixNowMs = [this] { return now++; };
        // The injector gets pointers to fixture members, so the mapped objects stay owned by the
        // fixture.
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::mvc::EventDispatcher>(&core);
        services::tracking::registerTrackingCommands(registry);
        // Pairs each event type with the name its command is registered under. A new tracking
        // event needs a row here before raise() can reach its command.
        const std::pair<const char*, const char*> rows[] = {
            {WorldEvent::TRACK_GAME_START, "TrackGameStartCommand"},
            {WorldEvent::TRACK_GAME_MOVE, "TrackGameMoveCommand"},
            {WorldEvent::TRACK_GAME_TURN_CARDS, "TrackGameTurnCardsCommand"},
            {WorldEvent::TRACK_GAME_PRESERVE_UNDO, "TrackGamePreserveUndoCommand"},
            {WorldEvent::TRACK_GAME_UNDO, "TrackGameUndoCommand"},
            {WorldEvent::TRACK_GAME_END, "TrackGameEndCommand"},
            {WorldEvent::TRACK_GAME_REQUEST, "TrackGameCommand"},
        };
        for (const auto& [type, command] : rows) {
            // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing command
            // is reported by name and not through confusing record checks.
            ASSERT_TRUE(registry.has(command)) << command << " is not registered";
            commands.mapEvent(type, registry.find(command));
            // The listener only forwards; the CommandMap picks the command from the event's type.
            core.addEventListener(type,
                                  [this](platform::mvc::Event& event) { commands.execute(event); });
        }

        // Two open saloons followed by one that is not marked open: the start record is then
        // expected to give s2 as maxSaloon. The current saloon is s2 as well.
        auto s1 = std::make_shared<frame::vos::SaloonVO>();
        s1->id = "s1";
        s1->opened = true;
        auto s2 = std::make_shared<frame::vos::SaloonVO>();
        s2->id = "s2";
        s2->opened = true;
        auto s3 = std::make_shared<frame::vos::SaloonVO>();
        s3->id = "s3";
        model.saloons = std::vector<frame::vos::SaloonPtr>{s1, s2, s3};
        model.currentSaloon = s2;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->xp = 340;
        player->level = 4;
        model.player = player;
    }
    void TearDown() override { TrackGameCommand::resetState(); }

    // Sends an event with an optional payload; without one the command sees an empty std::any.
    // Dispatch is synchronous, so the record can be checked as soon as this returns.
    void raise(const char* type, std::any data = {}) {
        WorldEvent event(type, std::move(data));
        core.dispatchEvent(event);
    }

    std::int64_t now = 5000;
    platform::mvc::EventDispatcher core;
    // Takes the address of core, so core is declared first and is destroyed after the model. The
    // command map likewise follows the injector it is built on.
    frame::models::GameModel model{&core};
    platform::mvc::Injector injector;
    platform::mvc::CommandMap commands{injector};
    frame::core::CommandRegistry registry;
};

TEST_F(TrackingCommandsTest, AGameIsCollectedFromItsStartRecord) {
    // The seed is above 2147483647, the largest signed 32-bit value, so storing it in such an int
    // would change it and fail the comparison below.
    raise(WorldEvent::TRACK_GAME_START, std::uint32_t{4000000000u});
    raise(WorldEvent::TRACK_GAME_MOVE,
          nlohmann::json{{"from", 1}, {"to", 9}, {"cards", "14,3"}, {"joker", false}});
    raise(WorldEvent::TRACK_GAME_MOVE);
    raise(WorldEvent::TRACK_GAME_TURN_CARDS,
          nlohmann::json{{"cards", "5,2,6,1"}, {"value", true}, {"joker", true}});
    raise(WorldEvent::TRACK_GAME_PRESERVE_UNDO);
    raise(WorldEvent::TRACK_GAME_UNDO);
    raise(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", false}, {"exit", true}});

    const auto& records = TrackGameCommand::records();
    ASSERT_EQ(records.size(), 7u);
    // nlohmann compares numbers by value across integer and floating types, so 340.0 matches
    // whether the experience is stored as 340 or 340.0.
    EXPECT_EQ(records[0], (nlohmann::json{{"command", "start"},
                                          {"details",
                                           {{"seed", 4000000000u},
                                            {"currentSaloon", "s2"},
                                            {"experience", 340.0},
                                            {"level", 4},
                                            {"maxSaloon", "s2"}}},
                                          {"timestamp", 5000}}));
    EXPECT_EQ(records[1]["details"]["to"], 9);
    EXPECT_FALSE(records[2].contains("details")) << "a bot game's move has no details";
    EXPECT_EQ(records[3]["details"],
              (nlohmann::json{{"cards", "5,2,6,1"}, {"value", true}, {"joker", true}}));
    // Comparing the whole object also proves that no details key is present.
    EXPECT_EQ(records[4], (nlohmann::json{{"command", "preserveUndo"}, {"timestamp", 5004}}));
    EXPECT_EQ(records[5]["command"], "undo");
    // Unlike the move and turn-cards payloads, the end flags sit at the top level of the record
    // and not under details.
    EXPECT_EQ(records[6],
              (nlohmann::json{
                  {"command", "end"}, {"victory", false}, {"exit", true}, {"timestamp", 5006}}));

    raise(WorldEvent::TRACK_GAME_START, std::uint32_t{7});
    ASSERT_EQ(TrackGameCommand::records().size(), 1u)
        << "the next game's start must empty the list";
    EXPECT_EQ(TrackGameCommand::records()[0]["details"]["seed"], 7);
}

TEST_F(TrackingCommandsTest, EndFlagsDefaultToFalseAndAllOpenSaloonsLeaveOutMaxSaloon) {
    // Opens s3, the last closed saloon, before the start event, since the start command reads the
    // model when it runs.
    model.saloons.get().back()->opened = true;
    raise(WorldEvent::TRACK_GAME_START, 12);
    EXPECT_FALSE(TrackGameCommand::records()[0]["details"].contains("maxSaloon"));
    raise(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", true}});
    raise(WorldEvent::TRACK_GAME_END);
    // The list is const, and nlohmann's const operator[] needs the key to exist, so defaulted
    // flags must really be written into the record.
    const auto& records = TrackGameCommand::records();
    EXPECT_EQ(records[1]["victory"], true);
    EXPECT_EQ(records[1]["exit"], false);
    EXPECT_EQ(records[2]["victory"], false);
}

TEST_F(TrackingCommandsTest, ListIsBounded) {
    raise(WorldEvent::TRACK_GAME_START, 1);
    // With the start this raises MAX_RECORDS + 11 events. The check fixes the size of the list,
    // not which records are kept.
    for (std::size_t i = 0; i < TrackGameCommand::MAX_RECORDS + 10; ++i) {
        raise(WorldEvent::TRACK_GAME_UNDO);
    }
    EXPECT_EQ(TrackGameCommand::records().size(), TrackGameCommand::MAX_RECORDS);
}

}  // namespace
