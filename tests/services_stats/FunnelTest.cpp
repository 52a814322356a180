/*
 * Checks how Funnel counts steps, which of them it sends and how the requests look. Funnel is
 * static throughout, so the fixture resets its state around each test, gives it a manual clock and
 * replaces the sender with one that collects requests in a vector. Counting goes on while sending
 * is switched off; sending depends on ENABLED, DEBUG and the list of allowed steps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "services/stats/Funnel.h"

namespace {

using services::stats::Funnel;

class FunnelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Funnel::resetState();
        Funnel::ENABLED = false;
        Funnel::DEBUG = false;
        Funnel::HOST = "https://funnel.test";
        Funnel::clock = &clock;
        // The sender holds a pointer to this fixture and Funnel is static, so TearDown has to
        // replace it before the fixture goes away.
        Funnel::send = [this](platform::http::HttpRequest request) {
            sent.push_back(std::move(request));
        };
    }
    void TearDown() override {
        Funnel::ENABLED = false;
        Funnel::HOST.clear();
        Funnel::send = {};
        Funnel::clock = nullptr;
        Funnel::resetState();
    }

    platform::runtime::ManualClock clock{0};
    std::vector<platform::http::HttpRequest> sent;
};

TEST_F(FunnelTest, SwitchedOffStepsAreOnlyCounted) {
    Funnel::record("initServiceStart");
    Funnel::record("initServiceStart");
    Funnel::record("reconnectServiceStart");
    Funnel::record("");
    Funnel::recordTimer(1);
    EXPECT_EQ(Funnel::count("initServiceStart"), 2);
    EXPECT_EQ(Funnel::count("reconnectServiceStart"), 1);
    EXPECT_TRUE(sent.empty()) << "a disabled funnel sent a request";
}

TEST_F(FunnelTest, SwitchedOnAllowedStepsAreSentAndOthersNot) {
    Funnel::ENABLED = true;
    Funnel::record("reconnectServiceStart");
    EXPECT_TRUE(sent.empty()) << "a step outside the allowed list was sent";
    Funnel::record("tutorial_ace1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, platform::http::Method::Get);
    EXPECT_EQ(sent[0].url,
              "https://funnel.test/neritStats/index.php/funnel/add/tutorial_ace1/velmor");

    // The clock starts at 0, so this advance is what makes the reported time "1500".
    clock.advance(1500);
    Funnel::recordTimer(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].url, "https://funnel.test/mirrowStats/index.php/loading_stats/load_time2");
    EXPECT_EQ(sent[1].form, (platform::http::FormFields{{"step", "step_half"}, {"time", "1500"}}));
    Funnel::recordTimer(5);
    EXPECT_EQ(sent.size(), 2u) << "an unknown timer step was reported";

    // ENABLED is still true here, so DEBUG has to win over it.
    Funnel::DEBUG = true;
    Funnel::record("move_1");
    EXPECT_EQ(sent.size(), 2u) << "DEBUG must stop the send";
    Funnel::DEBUG = false;
}

TEST_F(FunnelTest, LevelAndCounterPlaceholders) {
    Funnel::ENABLED = true;
    Funnel::resetCounters(3);
    Funnel::record("move_$num$");
    Funnel::record("move_$num$");
    ASSERT_EQ(sent.size(), 2u);
    // The second record of the same text must become move_2. The slashes on both sides keep a
    // longer name such as move_20 from matching.
    EXPECT_NE(sent[1].url.find("/move_2/"), std::string::npos) << sent[1].url;
    Funnel::record("lev$lev$");
    // The count is kept under the filled-in name: resetCounters(3) turns lev$lev$ into lev3.
    EXPECT_EQ(Funnel::count("lev3"), 1);
}

}  // namespace
