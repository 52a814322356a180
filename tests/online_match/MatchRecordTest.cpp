/*
 * Feeds text records to MatchRecord::parse and checks that it returns either a filled record or an
 * empty optional. The items are separated by commas and the saloon list comes last as a JSON
 * array, whose own commas must not split it.
 */
#include <gtest/gtest.h>

#include "online/match/MatchRecord.h"

namespace {

using online::match::MatchRecord;

TEST(MatchRecord, ReadsEveryItemAndTheSaloonList) {
    // The seed is 2^32 - 1, which a signed 32-bit number could not hold. The flag is the part of
    // the locale before the underscore: fr_FR gives fr.
    auto record = MatchRecord::parse(R"(Marie,x,4294967295,5,42,fr_FR,1001,["s1","s2"])");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->opponentName, "Marie");
    EXPECT_EQ(record->seed, 4294967295u) << "the largest unsigned 32-bit seed must survive";
    EXPECT_EQ(record->roomId, 5);
    EXPECT_EQ(record->opponentId, 42);
    EXPECT_EQ(record->opponentFlag, "fr");
    EXPECT_EQ(record->opponentFbId, "1001");
    EXPECT_EQ(record->opponentSaloons, (std::vector<std::string>{"s1", "s2"}));
}

TEST(MatchRecord, TheSaloonListEndsAtAFurtherBracket) {
    // Text from the second opening bracket on is dropped, so the junk does not spoil the list.
    auto record = MatchRecord::parse(R"(Ann,x,1,2,3,en_US,7,["s3"][junk)");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->opponentSaloons, (std::vector<std::string>{"s3"}));
}

TEST(MatchRecord, RefusesRecordsThatDoNotParseInFull) {
    const char* bad[] = {
        "",
        "Ann,x,1,2,3,en_US",                      // six items
        ",x,1,2,3,en_US,7,[\"s1\"]",              // no name
        "Ann,x,4294967296,2,3,en_US,7,[\"s1\"]",  // seed beyond 32 bits
        "Ann,x,-1,2,3,en_US,7,[\"s1\"]",          // negative seed
        "Ann,x,1,-2,3,en_US,7,[\"s1\"]",          // negative room
        "Ann,x,1,2,three,en_US,7,[\"s1\"]",       // user id not a number
        "Ann,x,1,2,3,en_US,../../etc,[\"s1\"]",   // social id that is no plain id
        "Ann,x,1,2,3,en_US,7,[\"s1\"",            // unclosed list
        "Ann,x,1,2,3,en_US,7,[1,2]",              // saloons that are no texts
    };
    for (const char* text : bad) {
        EXPECT_FALSE(MatchRecord::parse(text).has_value()) << "accepted: " << text;
    }
    // Length is tested apart from the table, though this text also lacks the commas.
    EXPECT_FALSE(MatchRecord::parse(std::string(5000, 'a')).has_value())
        << "accepted a huge record";
}

}  // namespace
