/*
 * Checks how bytes are cut into lines and how a line is turned into a JSON object and back.
 * feedAll pushes chunks through a framer and gathers what its two callbacks report. The framer
 * belongs to the test, so an unfinished line or a failure carries over from one feedAll call to
 * the next, while the collected result starts empty. The JsonLine tests need no framer and work on
 * whole lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/JsonLine.h"
#include "platform/net/LineFramer.h"

namespace {

using platform::net::JsonLine;
using platform::net::LineFramer;

struct Collected {
    std::vector<std::string> lines;
    int oversized = 0;
};

Collected feedAll(LineFramer& framer, const std::vector<std::string>& chunks) {
    Collected out;
    for (const auto& chunk : chunks) {
        framer.feed(
            chunk, [&](std::string_view line) { out.lines.emplace_back(line); },
            [&] { ++out.oversized; });
    }
    return out;
}

TEST(LineFramer, JoinsLinesSplitAcrossChunksAndKeepsThePartialTail) {
    LineFramer framer(LineFramer::Overflow::Fail, 16);
    // "ab" and "c" give "abc", "de" and "f" give "def", and the second of the two line feeds in a
    // row gives an empty line, which is delivered too. "gh" waits in the framer until the next
    // call brings its line feed.
    Collected out = feedAll(framer, {"ab", "c\nde", "f\n\ng", "h"});
    EXPECT_EQ(out.lines, (std::vector<std::string>{"abc", "def", ""}));
    out = feedAll(framer, {"\n"});
    EXPECT_EQ(out.lines, (std::vector<std::string>{"gh"}));
}

TEST(LineFramer, AResetFromALineHandlerDropsTheRestOfTheChunk) {
    LineFramer framer(LineFramer::Overflow::Fail, 64);
    std::vector<std::string> lines;
    framer.feed(
        "first\nsecond\npart",
        [&](std::string_view line) {
            lines.emplace_back(line);
            // The rest of this chunk, "second" and "part", has to go as well. If the tail were
            // kept, the next feed would yield "partfresh".
            framer.reset();
        },
        [] {});
    EXPECT_EQ(lines, (std::vector<std::string>{"first"}));
    Collected out = feedAll(framer, {"fresh\n"});
    EXPECT_EQ(out.lines, (std::vector<std::string>{"fresh"}))
        << "the old chunk's tail must not lead the new stream";
}

TEST(LineFramer, LineOfExactlyTheLimitPassesOneMoreIsOversized) {
    LineFramer framer(LineFramer::Overflow::SkipLine, 4);
    // The limit counts the bytes before the line feed: "abcd" has four and passes, "abcde" has
    // five and is reported as oversized.
    Collected out = feedAll(framer, {"abcd\nabcde\nok\n"});
    EXPECT_EQ(out.lines, (std::vector<std::string>{"abcd", "ok"}));
    EXPECT_EQ(out.oversized, 1);
}

TEST(LineFramer, SkipModeDropsAnOversizedLineSpreadOverChunksAndReadsOn) {
    LineFramer framer(LineFramer::Overflow::SkipLine, 4);
    // The limit is passed in the second chunk. Two more chunks of the same line follow, and the
    // line feed after "mn" ends the skipping.
    Collected out = feedAll(framer, {"abc", "def", "ghijkl", "mn\nnext\n"});
    EXPECT_EQ(out.oversized, 1) << "one long line must count once";
    EXPECT_EQ(out.lines, (std::vector<std::string>{"next"}));
    EXPECT_FALSE(framer.failed());
}

TEST(LineFramer, FailModeStopsAtTheFirstOversizedLine) {
    LineFramer framer(LineFramer::Overflow::Fail, 4);
    Collected out = feedAll(framer, {"ok\nabcdefgh\nlater\n"});
    EXPECT_EQ(out.lines, (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(framer.failed());
    out = feedAll(framer, {"more\n"});
    EXPECT_TRUE(out.lines.empty()) << "a failed framer must ignore further bytes";
}

TEST(JsonLine, RefusesEverythingButOneObjectWithinTheDepthLimit) {
    struct Case {
        std::string line;
        bool accepted;
        const char* error;
    };
    // The object itself counts as a level, so 60 brackets inside it make 61 and pass. The 70 bare
    // brackets are both too deep and not an object, and the depth is the error reported. The bytes
    // FF FE are not valid UTF-8.
    const std::vector<Case> cases{
        {R"({"kind":"x"})", true, ""},
        {"", false, "not valid JSON"},
        {"{\"kind\":", false, "not valid JSON"},
        {"{} {}", false, "not valid JSON"},
        {"42", false, "not a JSON object"},
        {"\"text\"", false, "not a JSON object"},
        {"{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}", true, ""},
        {std::string(70, '[') + std::string(70, ']'), false, "nesting deeper than 64"},
        {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", false,
         "nesting deeper than 64"},
        {"{\"bad\":\"\xff\xfe\"}", false, "not valid JSON"},
    };
    for (const Case& testCase : cases) {
        std::string error;
        auto parsed = JsonLine::parseObject(testCase.line, error);
        EXPECT_EQ(parsed.has_value(), testCase.accepted) << testCase.line.substr(0, 40);
        if (!testCase.accepted) {
            EXPECT_EQ(error, testCase.error) << testCase.line.substr(0, 40);
        }
    }
}

TEST(JsonLine, EncodedLineHasNoLineFeedEvenWhenTextsDo) {
    // The line feed in the text has to be escaped, since a raw one would end the line early at the
    // receiver. The result carries no terminator of its own either.
    std::string line = JsonLine::encode({{"text", "two\nlines"}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    std::string error;
    EXPECT_EQ((*JsonLine::parseObject(line, error))["text"], "two\nlines");
}

}  // namespace
