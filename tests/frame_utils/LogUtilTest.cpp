/*
 * Checks LogUtil's three outputs: the text dump of JSON values, console lines and remote log
 * requests. Remote logging is observed through an injected sender that collects requests, so no
 * network is involved. Endpoint, filter and switches are static, so the fixture resets them after
 * every test.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/utils/LogUtil.h"
#include "platform/debug/Log.h"

namespace {

using frame::core::utils::LogUtil;
using frame::core::utils::Mobile;
using frame::core::utils::RemoteLogRequest;
using nlohmann::json;

class LogUtilTest : public ::testing::Test {
protected:
    void TearDown() override { LogUtil::reset(); }
};

// A null prints as an object with no members, a key named "dump" is left out, and each level
// indents by four spaces.
TEST_F(LogUtilTest, DumpIndentsNestedObjectsAndSkipsDump) {
    const json value = json::parse(R"({"a": 1, "b": {"c": "x"}, "dump": 5, "n": null})");
    EXPECT_EQ(LogUtil::dump(value),
              "object {\n"
              "    a: 1\n"
              "    b: object {\n"
              "        c: x\n"
              "    }\n"
              "    n: object {\n"
              "    }\n"
              "}\n");
    EXPECT_EQ(LogUtil::dump(json(3)), "3\n");
}

TEST_F(LogUtilTest, ConsoleLinesOnlyWhenSwitchedOn) {
    platform::debug::LogCapture capture;
    // The joined text is returned whether or not it is printed, so the switch affects only the
    // console.
    EXPECT_EQ(LogUtil::log({"a", "b", "1"}), "a,b,1");
    EXPECT_FALSE(capture.contains("a,b,1")) << "console logging is off by default";
    LogUtil::ENABLE_CHROME_CONSOLE_LOGGING = true;
    LogUtil::log({"x", "y"});
    EXPECT_TRUE(capture.contains("x,y"));
}

TEST_F(LogUtilTest, RemoteRecordCarriesTheFormFields) {
    std::vector<RemoteLogRequest> sent;
    // The lambda refers to the local vector, so sent must outlive every remote call made through
    // this sender.
    LogUtil::setRemoteSender([&](const RemoteLogRequest& request) { sent.push_back(request); });
    LogUtil::setPlatformDetector([] { return "Android"; });
    const json record{{"type", "IAB Purchase Failed"}, {"code", 7001}, {"errorData", "x"}};

    LogUtil::logRemotely(record, "u1", Mobile::Yes);
    EXPECT_TRUE(sent.empty()) << "no endpoint, no request";

    LogUtil::REMOTE_LOGGING_ENDPOINT = "https://logs.example.test/log";
    LogUtil::logRemotely(record, "u1", Mobile::Yes);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].endpoint, "https://logs.example.test/log");
    ASSERT_EQ(sent[0].fields.size(), 3u);
    EXPECT_EQ(sent[0].fields[0].first, "log");
    // The record travels as JSON text, so it is parsed back and compared by value rather than by
    // spelling.
    EXPECT_EQ(json::parse(sent[0].fields[0].second), record);
    EXPECT_EQ(sent[0].fields[1], (std::pair<std::string, std::string>{"userId", "u1"}));
    EXPECT_EQ(sent[0].fields[2], (std::pair<std::string, std::string>{"platform", "Android"}));

    // remoteRequest builds the request without needing the sender. When not mobile, the platform
    // is "FB" and the detector's answer is not used.
    EXPECT_EQ(LogUtil::remoteRequest(record, "u1", Mobile::No)->fields[2].second, "FB");
}

TEST_F(LogUtilTest, FilteredRecordsAndForeignEndpointsAreNotSent) {
    const json record{{"type", "IAB Purchase Failed"}, {"code", 7002}};
    LogUtil::REMOTE_LOGGING_ENDPOINT = "https://logs.example.test/log";
    // The filter lists codes to hold back, as text, while the record's code is the number 7002;
    // the two must still match.
    LogUtil::REMOTE_ERRORS_FILTER = {"7002"};
    EXPECT_FALSE(LogUtil::remoteRequest(record, "u", Mobile::Yes).has_value());
    LogUtil::REMOTE_ERRORS_FILTER = {"9999"};
    EXPECT_TRUE(LogUtil::remoteRequest(record, "u", Mobile::Yes).has_value());
    // The filter still holds only 9999, so the refusal here comes from the endpoint's scheme
    // alone.
    LogUtil::REMOTE_LOGGING_ENDPOINT = "file:///etc/passwd";
    EXPECT_FALSE(LogUtil::remoteRequest(record, "u", Mobile::Yes).has_value())
        << "only http(s) endpoints are used";
}

}  // namespace
