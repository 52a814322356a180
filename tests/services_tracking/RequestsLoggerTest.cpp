/*
 * Drives the static RequestsLogger through its logging calls and compares the text that flush()
 * hands back, in full or by fragments. The log, user id, session and clock hook are static, so the
 * fixture calls resetState() before and after each test and fixes the clock to make prefixes
 * predictable. flush() both returns and empties the log, so a test with several checks on one text
 * keeps that text in a variable first.
 */
#include <string>

#include <gtest/gtest.h>

#include "services/tracking/RequestsLogger.h"

namespace {

using services::tracking::RequestsLogger;

class RequestsLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequestsLogger::resetState();
        // Set after the reset, so the reset cannot replace it. The time= part of a prefix then
        // reads 1700000000123.
        RequestsLogger::unixNowMs = [] { return std::int64_t{1700000000123}; };
    }
    void TearDown() override { RequestsLogger::resetState(); }
};

TEST_F(RequestsLoggerTest, EntriesCarryThePrefixAndTheirTags) {
    RequestsLogger::connect("127.0.0.1", 9339);
    EXPECT_EQ(RequestsLogger::flush(), "[U=S=time=1700000000123][CONNECT] IP=127.0.0.1 PORT=9339\n")
        << "before the init the prefix has an empty user and session";

    RequestsLogger::userId = "1001";
    // The session is the number written in upper-case hex without a leading 0x: 1700000000000
    // becomes "18BCFE56800".
    RequestsLogger::session = RequestsLogger::sessionFor(0x18BCFE56800);
    EXPECT_EQ(RequestsLogger::session, "18BCFE56800");
    RequestsLogger::connected(true);
    RequestsLogger::disconnected();
    // Chat shares the PvP tag, and the entry prints the room (7) before the recipient (42), the
    // reverse of the argument order.
    RequestsLogger::sendChatmessage("hi", 42, 7);
    RequestsLogger::sendPvPMessage("move", {{"to", 9}}, 7);
    // Adds no entry: the expected text below ends with the sendPvPMessage line.
    RequestsLogger::logRequest("ignored", {});
    const std::string prefix = "[U=1001S=18BCFE56800time=1700000000123]";
    EXPECT_EQ(RequestsLogger::flush(),
              prefix + "[CONNECTED] true\n" + prefix + "[DISCONNECTED]\n" + prefix +
                  "[SEND PVP MESSAGE] msg=hi room=7 recipient=42\n" + prefix +
                  "[SEND PVP MESSAGE] command=move room=7 params={\"to\":9}\n");
    EXPECT_EQ(RequestsLogger::flush(), "") << "flush must empty the log";
}

TEST_F(RequestsLoggerTest, SecretsNeverReachTheLog) {
    RequestsLogger::sendLobbyMessage("purchase",
                                     {{"receipt", "R-SECRET"},
                                      {"signature", "S-SECRET"},
                                      {"nested", {{"accessToken", "T-SECRET"}, {"coins", 5}}}});
    // The hash sits in an object inside an array, so the filter has to descend through arrays as
    // well as nested objects.
    RequestsLogger::logResponse(
        {{"cmd", "login"}, {"password", "P-SECRET"}, {"list", {{{"hash", "H-SECRET"}}}}});
    const std::string text = RequestsLogger::flush();
    for (const char* secret : {"R-SECRET", "S-SECRET", "T-SECRET", "P-SECRET", "H-SECRET"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " reached the log:\n" << text;
    }
    // The harmless neighbour of accessToken must survive, which shows that filtering works per key
    // and does not drop the whole nested object.
    EXPECT_NE(text.find("\"coins\":5"), std::string::npos) << text;
}

TEST_F(RequestsLoggerTest, LogIsBoundedToItsNewestWholeEntries) {
    const std::string big(1000, 'x');
    // 600 entries of over 1000 characters each come to more than 600000 characters, which has to
    // exceed MAX_LOG_BYTES for entry 0 to be pushed out.
    for (int i = 0; i < 600; ++i) {
        RequestsLogger::logError(std::to_string(i) + big);
    }
    const std::string text = RequestsLogger::flush();
    EXPECT_LE(text.size(), RequestsLogger::MAX_LOG_BYTES);
    EXPECT_EQ(text.rfind("[U=", 0), 0u) << "the log must start at an entry";
    EXPECT_NE(text.find("[ERROR] 599"), std::string::npos) << "the newest entry is missing";
    // The bracket before and the x after the digit pin this to entry 0; entry 10 reads "[ERROR]
    // 10x" and does not match.
    EXPECT_EQ(text.find("[ERROR] 0x"), std::string::npos) << "the oldest entry is still there";
}

TEST_F(RequestsLoggerTest, ShowLogTogglesTheViewAndEmptiesTheLog) {
    bool visible = false;
    std::string shown;
    auto showLog = RequestsLogger::showLogHandler([&](bool v, const std::string& text) {
        visible = v;
        shown = text;
    });
    RequestsLogger::login();
    showLog();
    EXPECT_TRUE(visible);
    EXPECT_NE(shown.find("[LOG IN]"), std::string::npos);
    RequestsLogger::loginComplete(false);
    // The second call hides the view yet still passes on the text gathered since the first call.
    showLog();
    EXPECT_FALSE(visible);
    EXPECT_NE(shown.find("[LOG IN COMPLETED] false"), std::string::npos);
    EXPECT_EQ(shown.find("[LOG IN]\n"), std::string::npos)
        << "shown text kept entries of an earlier selection";
    RequestsLogger::adminMessage("hello");
    EXPECT_EQ(RequestsLogger::flush().rfind("[U=", 0), 0u)
        << "no leftover before the next entry's prefix";
}

}  // namespace
