// The meter that cuts a request off where it passes its limits, fed the bytes
// of whole requests at once and one byte at a time as the parser reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "server/common/BodyMeter.h"
#include "server/common/RepeatLog.h"

namespace {

using server::common::BodyMeter;
using server::common::RepeatLog;
using Verdict = BodyMeter::Verdict;

// Small limits let the cases sit right on the edge: chunks of 60 and 40 make exactly 100, and 60
// and 41 pass it by one. The head limit leaves room for CHUNKED_HEAD, which is 68 bytes, while a
// header of 300 filler bytes runs past it.
constexpr std::size_t LIMIT = 100;
constexpr std::size_t HEAD_LIMIT = 200;

// Frames size bytes as one HTTP chunk: the length in hex, CRLF, the data, CRLF. chunk(60) starts
// with "3c". The closing "0" chunk is left to the caller, so a body can also be left open.
std::string chunk(std::size_t size) {
    char line[32];
    std::snprintf(line, sizeof(line), "%zx\r\n", size);
    return line + std::string(size, 'x') + "\r\n";
}

// Coding names are case-insensitive in HTTP, hence the capital here; the case with bare line feeds
// spells it in lower case.
const std::string CHUNKED_HEAD =
    "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: Chunked\r\n\r\n";

// One request and what the meter should make of it. The verdict must be the same for both ways of
// feeding, while the exact count is checked just for the bytes given at once.
struct Case {
    const char* what;
    std::string bytes;
    Verdict verdict;
    // Body bytes counted when the verdict came (or at the end).
    std::uint64_t counted;
};

std::vector<Case> cases() {
    // A chunk or declared length that would pass the limit is refused before its data counts: 60 +
    // 41 stops at 60, and a declared 101 stops at 0. A body with no framing can be judged only as
    // it arrives, so its count reaches 101.
    return {
        {"a chunked body within the limit", CHUNKED_HEAD + chunk(60) + chunk(40) + "0\r\n\r\n",
         Verdict::Fine, 100},
        {"a chunked body one byte over, cut at its size line",
         CHUNKED_HEAD + chunk(60) + chunk(41) + "0\r\n\r\n", Verdict::BodyTooLarge, 60},
        {"a chunked body of many small chunks",
         CHUNKED_HEAD +
             [] {
                 std::string many;
                 // Twice as many chunks as the limit allows. The size line of the 101st would make
                 // 101, so the count stays at 100; the framing, five of every six bytes here, is
                 // not part of it.
                 for (int i = 0; i < 200; ++i) {
                     many += chunk(1);
                 }
                 return many;
             }(),
         Verdict::BodyTooLarge, LIMIT},
        {"one chunk declared far over the limit", CHUNKED_HEAD + "FFFFFFFF;ext=1\r\nxxxx",
         Verdict::BodyTooLarge, 0},
        {"a declared length over the limit, at its first body byte",
         "POST /echo HTTP/1.1\r\nContent-Length: 101\r\n\r\nx", Verdict::BodyTooLarge, 0},
        {"a declared length within the limit, then the next request",
         "POST /echo HTTP/1.1\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x') +
             "GET /ping HTTP/1.1\r\n\r\n",
         Verdict::Fine, 100},
        {"a body with neither length nor framing, read to the end",
         "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + std::string(101, 'x'),
         Verdict::BodyTooLarge, 101},
        {"a GET is not followed past its head",
         "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + std::string(500, 'x'), Verdict::Fine, 0},
        {"a head without its end", "GET /ping HTTP/1.1\r\nX: " + std::string(300, 'y'),
         Verdict::HeadTooLarge, 0},
        {"bare line feeds end a head too",
         "POST /echo HTTP/1.1\nTransfer-Encoding: chunked\n\n" + chunk(101), Verdict::BodyTooLarge,
         0},
    };
}

TEST(BodyMeter, CutsARequestOffWhereItPassesItsLimit) {
    for (const Case& testCase : cases()) {
        // A verdict other than Fine sticks to a meter, so each case and each way of feeding gets a
        // new one.
        BodyMeter whole(LIMIT, HEAD_LIMIT);
        EXPECT_EQ(whole.take(testCase.bytes), testCase.verdict) << testCase.what;
        EXPECT_EQ(whole.bodyBytes(), testCase.counted) << testCase.what;

        BodyMeter bytewise(LIMIT, HEAD_LIMIT);
        // Counts the bytes accepted as Fine; the byte that draws the refusal is left out.
        std::size_t taken = 0;
        for (char byte : testCase.bytes) {
            if (bytewise.take(std::string_view(&byte, 1)) != Verdict::Fine) {
                break;
            }
            ++taken;
        }
        EXPECT_EQ(bytewise.verdict(), testCase.verdict) << testCase.what << " (byte by byte)";
        // The one byte of slack is for the unframed body, whose 101st byte has to be counted
        // before it can be refused.
        EXPECT_LE(bytewise.bodyBytes(), LIMIT + 1) << testCase.what;
        // Even a refusal on the very last byte leaves taken at one less than the size, so this
        // fails only if the meter accepted everything.
        if (testCase.verdict != Verdict::Fine) {
            EXPECT_LT(taken, testCase.bytes.size()) << testCase.what << ": read to its end";
        }
    }
}

TEST(BodyMeter, StartsOverForTheNextRequest) {
    BodyMeter meter(LIMIT, HEAD_LIMIT);
    ASSERT_EQ(meter.take(CHUNKED_HEAD + chunk(101)), Verdict::BodyTooLarge);
    // This request would be Fine on a new meter; the earlier refusal decides the answer.
    EXPECT_EQ(meter.take("GET /ping HTTP/1.1\r\n\r\n"), Verdict::BodyTooLarge)
        << "a refusal stays until reset";
    meter.reset();
    EXPECT_EQ(meter.take(CHUNKED_HEAD + chunk(100) + "0\r\n\r\n"), Verdict::Fine);
    // Exactly the limit, counted from the second request alone.
    EXPECT_EQ(meter.bodyBytes(), 100u);
}

TEST(RepeatLog, WritesTheFirstOfARunAndCountsTheRest) {
    RepeatLog log(std::chrono::seconds(1));
    // The time is passed in, so the test steps through seconds without sleeping.
    const RepeatLog::Clock::time_point start{};
    // The result has two layers: an empty optional means do not write, while a value means write
    // and tells how many were held back. Zero is therefore not the same as nothing.
    ASSERT_EQ(log.due(start), std::optional<std::uint64_t>(0));
    for (int i = 1; i <= 500; ++i) {
        EXPECT_FALSE(log.due(start + std::chrono::milliseconds(i))) << i;
    }
    // The interval is inclusive: at exactly one second the next line is due, and it reports the
    // 500 calls made at 1 to 500 ms.
    EXPECT_EQ(log.due(start + std::chrono::milliseconds(1000)), std::optional<std::uint64_t>(500));
    EXPECT_EQ(RepeatLog::suffix(500), " (500 more like it not logged)");
    EXPECT_EQ(RepeatLog::suffix(0), "");
    // The write at 1000 ms started the count again, and nothing was held back since.
    EXPECT_EQ(log.due(start + std::chrono::milliseconds(5000)), std::optional<std::uint64_t>(0));
}

TEST(RepeatLog, KindsAreCountedApartAndFiguresDoNotMakeAKind) {
    RepeatLog log(std::chrono::seconds(1));
    const RepeatLog::Clock::time_point start{};
    // The first two texts differ only in the connection number, so they are one kind and the
    // second is held back.
    EXPECT_TRUE(log.due("connection 1: line longer than 65536 bytes", start));
    EXPECT_FALSE(log.due("connection 2: line longer than 65536 bytes", start));
    EXPECT_TRUE(log.due("connection 3: malformed line", start)) << "hidden by another kind";
    EXPECT_FALSE(log.due("connection 4: malformed line", start));
    // One, not two: the held back "malformed line" belongs to the other kind's count.
    EXPECT_EQ(
        log.due("connection 5: line longer than 65536 bytes", start + std::chrono::seconds(1)),
        std::optional<std::uint64_t>(1));
}

}  // namespace
