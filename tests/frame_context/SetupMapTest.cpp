/*
 * Checks the static settings in SetupMap: their defaults, the changes made by applyConfig and
 * applyInitReply, the offset per device model and the switches set on construction. The fields are
 * shared by the whole process, so the tests run on the ContextTest fixture, whose reset restores
 * the defaults. Input of the wrong kind must leave a setting as it was, which is why many tests
 * apply a good value first and a bad one after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/context/Context.h"
#include "frame/context/SetupMap.h"
#include "frame/core/utils/AlignUtil.h"
#include "frame_context/ContextFixture.h"

namespace {

using frame::context::SetupMap;
using frame_context_test::ContextTest;
using nlohmann::json;

using SetupMapTest = ContextTest;

TEST_F(SetupMapTest, BuiltInDefaults) {
    EXPECT_EQ(SetupMap::VERSION, "v1.9.41");
    EXPECT_EQ(SetupMap::STORAGE_NAME, "com.tarnwell.vm.mob.0001");
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_PING, 10);
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_TIMEOUT, 5);
    EXPECT_EQ(SetupMap::FACEBOOK_PERMISSIONS_FB,
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    // An optional, so that an address not yet configured differs from an empty one.
    EXPECT_FALSE(SetupMap::API_PATH.has_value());
    EXPECT_TRUE(SetupMap::USER_DEVELOPER.empty());
}

TEST_F(SetupMapTest, PackagedConfigurationSetsItsTwoSettings) {
    SetupMap::applyConfig(json{{"apiPath", "https://api.example.test"},
                               {"contactUsMail", "help@example.test"},
                               {"dataRev", 1},
                               {"selectAllFriends", true}});
    EXPECT_EQ(SetupMap::API_PATH, "https://api.example.test");
    EXPECT_EQ(SetupMap::CONTACT_US_MAIL, "help@example.test");
    // Applied over a good address: a value of the wrong type must neither clear it nor be turned
    // into text.
    SetupMap::applyConfig(json{{"apiPath", 5}});
    EXPECT_EQ(SetupMap::API_PATH, "https://api.example.test") << "a number is not an address";
}

// A positive number counts, also when written as text: "20" gives 20. Zero, a negative number,
// other text, true and null all end at the default of 10, and so does 1e9, which is a number but
// too large to be accepted.
TEST_F(SetupMapTest, InitReplyConnectionTimings) {
    const struct {
        json ping;
        int expected;
    } cases[] = {{15, 15},     {0, 10},   {"20", 20}, {"0", 10},    {-3, 10},
                 {"soon", 10}, {1e9, 10}, {true, 10}, {nullptr, 10}};
    for (const auto& c : cases) {
        // Puts the interval back to 10, so the 15 from the first case cannot show up in a later
        // one.
        SetupMap::resetDefaults();
        SetupMap::applyInitReply(json{{"connectionPing", c.ping}});
        EXPECT_EQ(SetupMap::CONNECTION_CHECK_PING, c.expected) << "connectionPing " << c.ping;
    }
    SetupMap::applyInitReply(json{{"connectionTimeout", 8}});
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_TIMEOUT, 8);
    SetupMap::applyInitReply(json{{"connectionTimeout", 0}});
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_TIMEOUT, 8) << "0 leaves the setting";
}

TEST_F(SetupMapTest, InitReplyDevelopersAndPromotionAddress) {
    // The number 200 is taken as the text "200", while the object in third place is skipped
    // without spoiling the rest of the list.
    SetupMap::applyInitReply(json{{"developerUsers", {"100", 200, {{"x", 1}}}}});
    EXPECT_EQ(SetupMap::USER_DEVELOPER, (std::vector<std::string>{"100", "200"}));
    SetupMap::applyInitReply(json{{"connectionPing", 12}});
    EXPECT_EQ(SetupMap::USER_DEVELOPER, (std::vector<std::string>{"100", "200"}))
        << "an absent developerUsers leaves the list";
    SetupMap::applyInitReply(json{{"developerUsers", "100"}});
    EXPECT_EQ(SetupMap::USER_DEVELOPER.size(), 2u) << "a text is not a list";
    // An explicit empty array, as distinct from the absent key above: absent keeps the two users,
    // empty removes them.
    SetupMap::applyInitReply(json{{"developerUsers", json::array()}});
    EXPECT_TRUE(SetupMap::USER_DEVELOPER.empty()) << "an empty list empties it";

    SetupMap::applyInitReply(json{{"xpromoUrl", "https://promo.example.test/x.json"}});
    EXPECT_EQ(SetupMap::CROSS_PROMOTION_ENDPOINT, "https://promo.example.test/x.json");
    SetupMap::applyInitReply(json{{"xpromoUrl", "file:///etc/hosts"}});
    EXPECT_EQ(SetupMap::CROSS_PROMOTION_ENDPOINT, "https://promo.example.test/x.json")
        << "only web addresses are taken";
    SetupMap::applyInitReply(json::array());  // not an object: ignored
}

// The whole name has to match, capitals and spaces included: "Pixel 6" gives -100, but "pixel 6"
// and "Pixel 6 " with a trailing space give 0, as does an unknown or empty model.
TEST_F(SetupMapTest, DeviceOffsetsMatchTheModelExactly) {
    const struct {
        const char* model;
        int offset;
    } cases[] = {{"motorola edge 20", -10},
                 {"Redmi Note 8 Pro", -50},
                 {"SM-G991B", -50},
                 {"SM-G781W", -60},
                 {"21081111RG", -60},
                 {"M2101K6G", -70},
                 {"SM-S908W", -75},
                 {"SM-F936W", -90},
                 {"Pixel 6a", -100},
                 {"Pixel 6", -100},
                 {"pixel 6", 0},
                 {"Pixel 6 ", 0},
                 {"Motorola Edge 20", 0},
                 {"", 0},
                 {"iPhone", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetupMap::device_div(c.model), c.offset) << "'" << c.model << "'";
    }
    EXPECT_EQ(SetupMap::device_div(), 0) << "no device information gives 0";
}

TEST_F(SetupMapTest, ConstructionAppliesItsStartUpSwitches) {
    // Set before the object is built, because the constructor derives SKIP_MAC_SENDING from it:
    // true for iOS, false for Android.
    SetupMap::PLATFORM = "iOS";
    // Cleared by hand so that the later check proves the constructor switched it on.
    frame::core::utils::AlignUtil::ROUND_COORDINATES = false;
    SetupMap settings;
    EXPECT_TRUE(SetupMap::SKIP_MAC_SENDING);
    EXPECT_TRUE(frame::core::utils::AlignUtil::ROUND_COORDINATES);
    SetupMap::PLATFORM = "Android";
    SetupMap again;
    EXPECT_FALSE(SetupMap::SKIP_MAC_SENDING);
}

}  // namespace
