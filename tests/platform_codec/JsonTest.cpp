/*
 * Checks JSON parsing that hands back errors as values and caps size and depth, and writing that
 * does not throw on bad text.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/codec/Json.h"

namespace platform::codec {
namespace {

TEST(JsonTest, ParsesAnObjectAndWritesItBackCompactly) {
    auto parsed = Json::parse(R"({"a": 1, "b": [true, "x"]})");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed.value()["a"], 1);
    EXPECT_EQ(Json::stringify(parsed.value()), R"({"a":1,"b":[true,"x"]})");
}

TEST(JsonTest, MalformedTextIsAnErrorValueNotAnException) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} trailing"}) {
        auto parsed = Json::parse(text);
        EXPECT_FALSE(parsed) << "accepted: " << text;
        EXPECT_FALSE(parsed.error().empty()) << "no reason given for: " << text;
    }
}

TEST(JsonTest, TextOverTheSizeLimitIsRefusedBeforeParsing) {
    // 100 letters and two quotes make 102 bytes: a limit of 102 accepts the text and 101 refuses
    // it, so the limit is inclusive.
    const std::string text = "\"" + std::string(100, 'x') + "\"";
    EXPECT_TRUE(Json::parse(text, {.maxBytes = text.size(), .maxDepth = 8}));
    auto refused = Json::parse(text, {.maxBytes = text.size() - 1, .maxDepth = 8});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("limit"), std::string::npos) << refused.error();
}

TEST(JsonTest, NestingBeyondTheDepthLimitIsRefused) {
    // A depth of 2 gives "[[]]". The 200000 case is 400000 bytes, under its 1 MiB limit, so the
    // depth limit has to refuse it.
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    EXPECT_TRUE(Json::parse(nested(10), {.maxBytes = 1024, .maxDepth = 10}));
    EXPECT_FALSE(Json::parse(nested(11), {.maxBytes = 1024, .maxDepth = 10}));
    // Deep enough to overflow the stack if it were built and destroyed.
    EXPECT_FALSE(Json::parse(nested(200000), {.maxBytes = 1024 * 1024, .maxDepth = 64}));
}

TEST(JsonTest, StringifyReplacesInvalidUtf8InsteadOfThrowing) {
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on it with its default error
    // handler.
    nlohmann::json value = std::string("ok\xff");
    EXPECT_NO_THROW(Json::stringify(value));
}

}  // namespace
}  // namespace platform::codec
