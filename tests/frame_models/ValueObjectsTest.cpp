/*
 * Checks value records without an application core: a test builds an object, sets its fields and
 * compares what the accessors derive from them. Some fields are observable, so assigning one may
 * call a listener or dispatch an event, and the tests count those calls. Two pieces of state are
 * static and outlive a test: the core dispatcher of UserVO and the flags dictionary of ConfigVO.
 * The tests that set them clear them again, which keeps the tests independent of their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/vos/ConfigVO.h"
#include "frame/vos/Int32.h"
#include "frame/vos/PackageEntryVO.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/TournamentVO.h"
#include "frame/vos/UserVO.h"
#include "platform/mvc/EventDispatcher.h"

using namespace frame::vos;

namespace {

TEST(PlayerCooldown, GameEnabledAndTimeToGoAroundTheEdge) {
    PlayerVO player;
    player.cooldown = PlayerVO::CooldownMap{{"versus_s1", 1000}, {"bonus", 0}};
    struct Case {
        std::string timer;
        std::int64_t now;
        bool enabled;
        std::int64_t toGo;
    };
    // The time to go is entry + cooldown - now, so 1000 + 600 - 1599 leaves 1. Enabling needs now
    // to be strictly past the sum: 1600 is refused, 1601 passes. A timer without an entry is
    // enabled and reports 0, while an entry of 0 still goes through the sum: 0 + 600 - 1100 =
    // -500.
    const Case cases[] = {
        {"versus_s1", 1599, false, 1},
        {"versus_s1", 1600, false, 0},  // exactly the cooldown: not yet
        {"versus_s1", 1601, true, -1},
        {"tournament_s1", 1100, true, 0},   // an entry for another timer only
        {"bonus", 1100, true, 600 - 1100},  // an entry of 0 enables
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player.gameEnabled(c.timer, c.now, 600), c.enabled) << c.timer << " at " << c.now;
        EXPECT_EQ(player.timeToGo(c.timer, c.now, 600), c.toGo) << c.timer << " at " << c.now;
    }
}

TEST(PlayerCooldown, NoMapEnablesEveryModeAndServerTimesBeyond32Bits) {
    PlayerVO player;
    EXPECT_TRUE(player.gameEnabled("anything", 5, 600));
    EXPECT_EQ(player.timeToGo("anything", 5, 600), 0);
    // Larger than 2^32 (4294967296), so a sum held in 32 bits would wrap and the edge between +600
    // and +601 would be lost.
    const std::int64_t late = 5'000'000'000LL;
    player.cooldown = PlayerVO::CooldownMap{{"t", late}};
    EXPECT_FALSE(player.gameEnabled("t", late + 600, 600));
    EXPECT_TRUE(player.gameEnabled("t", late + 601, 600));
}

TEST(PlayerVO, NewRecordStartsBelowEveryLevel) {
    PlayerVO player;
    EXPECT_EQ(player.level.get(), -1);
    EXPECT_EQ(player.xp.get(), 0.0);
    EXPECT_TRUE(player.gifts.get().is_array());
}

TEST(UserVO, FlagIsTheLowerCaseCountryOfTheLanguage) {
    // The part after the first underscore counts, in lower case; the _x tail of pt_BR_x is
    // dropped. Without an underscore there is no country and the flag is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "us"}, {"pt_BR_x", "br"}, {"en", ""}, {"", ""}, {"english", ""}, {"de_at", "at"},
    };
    for (const auto& [language, flag] : cases) {
        UserVO user;
        user.language = language;
        EXPECT_EQ(user.flag(), flag) << "language \"" << language << "\"";
    }
}

TEST(UserVO, LanguageChangeIsAnnouncedOnTheCoreOnlyWhenItChanges) {
    platform::mvc::EventDispatcher core;
    UserVO::setCoreDispatcher(&core);
    int heard = 0;
    core.addEventListener(UserVO::LOCALE_CHANGE, [&](platform::mvc::Event& e) {
        ++heard;
        EXPECT_FALSE(e.bubbles()) << "account events do not bubble";
    });
    PlayerVO player;
    player.language = "fr_FR";
    player.language = "fr_FR";
    EXPECT_EQ(heard, 1);
    player.language = "fr_BE";
    EXPECT_EQ(heard, 2);
    // The static pointer refers to a local of this test. Left set, it would dangle once core is
    // destroyed, and the next language change would dispatch into it.
    UserVO::setCoreDispatcher(nullptr);
    player.language = "en_US";  // no core: stored without a crash
    EXPECT_EQ(player.flag(), "us");
}

TEST(UserVO, FieldsAnnounceOnlyRealChanges) {
    UserVO user;
    int coins = 0, wins = 0;
    auto a = user.coins.onChange([&](std::int32_t) { ++coins; });
    auto b = user.wins.onChange([&](double) { ++wins; });
    user.coins = 0;
    // NaN compares unequal even to itself, so a plain != inside the field would count this
    // assignment as a change.
    user.wins = std::nan("");  // unset real stays unset: no change
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(wins, 0);
    user.coins = 5;
    user.wins = 3;
    user.wins = 3;
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(wins, 1);
}

TEST(TournamentVO, NumPlayersFollowsTheLastStep) {
    TournamentVO t;
    for (int i = 0; i < 8; ++i) {
        t.players.push_back(std::make_shared<UserVO>());
    }
    EXPECT_EQ(t.numPlayers(), 8u) << "without steps the entrants count";
    EXPECT_EQ(t.startNumPlayers(), 0u);
    // A step is the list of players in that round. numPlayers reads the last step (4) and
    // startNumPlayers the first (8); without steps the former falls back to the entrants and the
    // latter gives 0.
    t.steps.push_back(t.players);
    t.steps.push_back({t.players[0], t.players[3], t.players[4], t.players[7]});
    EXPECT_EQ(t.numPlayers(), 4u);
    EXPECT_EQ(t.startNumPlayers(), 8u);
}

TEST(ConfigVO, CountryTableAndDictionary) {
    // Drops a dictionary that earlier code may have built, or the check below that none exists yet
    // would depend on test order.
    ConfigVO::reset();
    const auto& flags = ConfigVO::flags();
    ASSERT_EQ(flags.size(), ConfigVO::FLAG_COUNT);
    EXPECT_EQ(flags.front().Code, "AF");
    EXPECT_EQ(flags.front().Name, "Afghanistan");
    EXPECT_EQ(flags.back().Code, "ZW");
    EXPECT_FALSE(ConfigVO::flagsDictionary().has_value()) << "built only on first need";
    const auto& dict = ConfigVO::buildFlagsDictionary();
    // A map keeps one entry for a key, so a size equal to the table shows that no two codes
    // collide after lower-casing.
    EXPECT_EQ(dict.size(), ConfigVO::FLAG_COUNT) << "every code is distinct";
    EXPECT_EQ(dict.at("us"), "United States");
    EXPECT_EQ(dict.at("ci"), "C\u00f4te d'Ivoire");
    EXPECT_EQ(dict.count("US"), 0u) << "keys are lower case";
    ConfigVO::reset();
    EXPECT_FALSE(ConfigVO::flagsDictionary().has_value());
    EXPECT_EQ(ConfigVO::DEFAULT_STAGE_SIZE, (Rectangle{0, 0, 1024, 768}));
}

TEST(PackageEntryVO, DiscountIsCutTowardZeroAndSafeOnZeroPrice) {
    // The discount is (third - second) / third in percent: (10 - 8) / 10 gives 20, and 3 / 9.99
    // gives 30.03, cut to 30.
    EXPECT_EQ(PackageEntryVO::make(100, 8, 10, "").discount, 20);
    EXPECT_EQ(PackageEntryVO::make(100, 6.99, 9.99, "").discount, 30);  // 30.03
    EXPECT_EQ(PackageEntryVO::make(100, 5, 0, "").discount, 0) << "no division by a zero price";
    EXPECT_EQ(PackageEntryVO::make(100, 0, 0, "").discount, 0);
    // The last argument is a text code that picks the label: "2" sets bestValue, "1" sets
    // goodValue and leaves bestValue off.
    EXPECT_TRUE(PackageEntryVO::make(1, 1, 1, "2").bestValue);
    EXPECT_TRUE(PackageEntryVO::make(1, 1, 1, "1").goodValue);
    EXPECT_FALSE(PackageEntryVO::make(1, 1, 1, "1").bestValue);
}

TEST(Int32Store, CutsTheFractionAndWraps) {
    EXPECT_EQ(toInt32(12.9), 12);
    EXPECT_EQ(toInt32(-12.9), -12);
    // The fraction goes first, then the rest wraps modulo 2^32 into the signed range: 2^31 becomes
    // -2^31, 4294967297.5 becomes 2^32 + 1 and so 1. A plain cast of such a double is undefined in
    // C++, as it is for NaN and infinity, which give 0 here.
    EXPECT_EQ(toInt32(2147483648.0), -2147483647 - 1);
    EXPECT_EQ(toInt32(4294967297.5), 1);
    EXPECT_EQ(toInt32(-2147483649.0), 2147483647);
    EXPECT_EQ(toInt32(std::nan("")), 0);
    EXPECT_EQ(toInt32(INFINITY), 0);
}

}  // namespace
