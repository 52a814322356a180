/*
 * Checks the AMF3 encoder and decoder against wire bytes written out by hand, and in places
 * against each other. Many tests encode a value, compare the bytes as hex text and decode them
 * again. Writer and reader have to number strings, objects and traits in the same order, because
 * later references name them by that number. The last two tests feed input that is malformed or
 * would grow too large, and expect a refusal instead of a value.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/Amf3Writer.h"

namespace {

using platform::remoting::Amf3Limits;
using platform::remoting::Amf3Reader;
using platform::remoting::Amf3Value;
using platform::remoting::Amf3Writer;

// Takes ints so that bytes above 0x7F and character literals can stand in one list. Zero bytes are
// kept, as no C string is involved.
std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) {
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string hex(const std::string& data) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const char raw : data) {
        // Where char is signed, 0xFF would be -1 and the shift below would give a negative index.
        const auto c = static_cast<unsigned char>(raw);
        if (!out.empty()) {
            out.push_back(' ');
        }
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

struct IntegerCase {
    std::int32_t value;
    std::string wire;
};

TEST(Amf3Codec, IntegersUseTheShortestU29AndDoublesBeyondThe29BitRange) {
    // A U29 holds seven bits in each of its first three bytes, whose high bit says that more
    // follow, and eight bits in a fourth. So 128 is 1 * 128 + 0, or 81 00, and 2097152 is 64 *
    // 32768, or 80 C0 80 00. Negative numbers are 29-bit two's complement, which makes -1 all
    // ones. 268435456 is 2^28, one past the top of the signed range, and goes out as a double.
    const std::vector<IntegerCase> cases = {
        {0, bytes({0x04, 0x00})},
        {127, bytes({0x04, 0x7F})},
        {128, bytes({0x04, 0x81, 0x00})},
        {16383, bytes({0x04, 0xFF, 0x7F})},
        {16384, bytes({0x04, 0x81, 0x80, 0x00})},
        {2097151, bytes({0x04, 0xFF, 0xFF, 0x7F})},
        {2097152, bytes({0x04, 0x80, 0xC0, 0x80, 0x00})},
        {268435455, bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})},
        {-1, bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})},
        {-268435456, bytes({0x04, 0xC0, 0x80, 0x80, 0x00})},
        {268435456, bytes({0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
        {-268435457, bytes({0x05, 0xC1, 0xB0, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(Amf3Writer::encode(Amf3Value(c.value))), hex(c.wire))
            << "encoding " << c.value;
        auto decoded = Amf3Reader::decode(c.wire);
        ASSERT_TRUE(decoded) << "decoding " << c.value << ": " << decoded.error();
        if (decoded.value().type() == Amf3Value::Type::Integer) {
            EXPECT_EQ(decoded.value().asInteger(), c.value);
        } else {
            EXPECT_EQ(decoded.value().asDouble(), static_cast<double>(c.value));
        }
    }
}

TEST(Amf3Codec, DoublesAreEightBytesBigEndian) {
    EXPECT_EQ(hex(Amf3Writer::encode(Amf3Value(1.5))),
              hex(bytes({0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0})));
    auto decoded =
        Amf3Reader::decode(bytes({0x05, 0xC0, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_DOUBLE_EQ(decoded.value().asDouble(), -3.141592653589793);
}

TEST(Amf3Codec, SimpleMarkers) {
    EXPECT_EQ(hex(Amf3Writer::encode(Amf3Value::undefined())), "00");
    EXPECT_EQ(hex(Amf3Writer::encode(Amf3Value(nullptr))), "01");
    EXPECT_EQ(hex(Amf3Writer::encode(Amf3Value(false))), "02");
    EXPECT_EQ(hex(Amf3Writer::encode(Amf3Value(true))), "03");
    // The second 09 is the item count, 4 * 2 + 1, where the low bit says that the array follows
    // inline. The 01 after it is the empty name that ends the named part.
    auto list = Amf3Reader::decode(bytes({0x09, 0x09, 0x01, 0x00, 0x01, 0x02, 0x03}));
    ASSERT_TRUE(list) << list.error();
    const auto& items = list.value().asArray()->dense;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].isUndefined());
    EXPECT_TRUE(items[1].isNull());
    EXPECT_FALSE(items[2].asBoolean());
    EXPECT_TRUE(items[3].asBoolean());
}

TEST(Amf3Codec, RepeatedStringsGoOutAsReferencesButTheEmptyStringNever) {
    // "a" becomes string entry 0, so each repeat is 06 00. The empty string takes no entry, and
    // its inline form 01 is as short as a reference.
    Amf3Value list = Amf3Value::array({"a", "a", "", "", "bc", "a"});
    const std::string wire = bytes({0x09, 0x0D, 0x01,             // six items, no named part
                                    0x06, 0x03, 'a', 0x06, 0x00,  // "a", then reference 0
                                    0x06, 0x01, 0x06, 0x01,       // "" twice, inline
                                    0x06, 0x05, 'b', 'c', 0x06, 0x00});
    EXPECT_EQ(hex(Amf3Writer::encode(list)), hex(wire));
    auto decoded = Amf3Reader::decode(wire);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), list);
}

TEST(Amf3Codec, ObjectsShareTraitsByReference) {
    auto card = [](std::int32_t value, std::int32_t suit) {
        Amf3Value object = Amf3Value::object("Card");
        // Amf3Value::object gives a dynamic object, whose header here would be 2B instead of 23.
        // The sealed names and values below pair up by position.
        object.asObject()->dynamic = false;
        object.asObject()->sealedNames = {"value", "suit"};
        object.asObject()->sealedValues = {value, suit};
        return object;
    };
    Amf3Value list = Amf3Value::array({card(14, 0), card(2, 1)});
    // The header 23 is 2 << 4 for the sealed count plus two low bits for an inline object and
    // inline traits. The second card's 01 keeps just the inline object bit, so the names are not
    // sent again.
    const std::string wire = bytes({0x09, 0x05, 0x01,
                                    // sealed count 2, not dynamic, inline traits
                                    0x0A, 0x23, 0x09, 'C', 'a', 'r', 'd', 0x0B, 'v', 'a', 'l', 'u',
                                    'e', 0x09, 's', 'u', 'i', 't', 0x04, 0x0E, 0x04, 0x00,
                                    // traits reference 0
                                    0x0A, 0x01, 0x04, 0x02, 0x04, 0x01});
    EXPECT_EQ(hex(Amf3Writer::encode(list)), hex(wire));
    auto decoded = Amf3Reader::decode(wire);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), list);
    EXPECT_EQ(decoded.value().asArray()->dense[1].asObject()->find("value")->asInteger(), 2);
}

TEST(Amf3Codec, DynamicObjectAndObjectReference) {
    Amf3Value record = Amf3Value::object();
    record.asObject()->set("a", 1);
    EXPECT_EQ(hex(Amf3Writer::encode(record)),
              hex(bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01})));

    Amf3Value shared = Amf3Value::object();
    Amf3Value twice = Amf3Value::array({shared, shared});
    // The array takes object entry 0 and the shared object entry 1, so the reference is 1 << 1, or
    // 02. Copies of an Amf3Value share their node, which lets the writer tell a repeat from an
    // equal object.
    const std::string wire = bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x0A, 0x02});
    EXPECT_EQ(hex(Amf3Writer::encode(twice)), hex(wire));
    auto decoded = Amf3Reader::decode(wire);
    ASSERT_TRUE(decoded) << decoded.error();
    const auto& items = decoded.value().asArray()->dense;
    EXPECT_EQ(items[0].asObject(), items[1].asObject()) << "a reference must give the same node";
}

TEST(Amf3Codec, ArrayWithNamedPartDatesAndBytesRoundTrip) {
    Amf3Value list = Amf3Value::array({1, "x"});
    list.asArray()->associative.push_back({"name", "v"});
    // The explicit length 3 keeps the leading zero byte, which would otherwise end the string at
    // once.
    Amf3Value all =
        Amf3Value::array({list, Amf3Value(platform::remoting::Amf3Date{1.5e12}),
                          Amf3Value(platform::remoting::Amf3ByteArray{std::string("\0\1\2", 3)})});
    auto decoded = Amf3Reader::decode(Amf3Writer::encode(all));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), all);
}

TEST(Amf3Codec, JsonViewKeepsIntegersAndRecords) {
    // 1LL << 40 is beyond the 29-bit integers and travels as a double, so it is compared as one,
    // while 5 must come back as an integer.
    nlohmann::json record = {
        {"service", "S"}, {"n", 5}, {"big", 1LL << 40}, {"f", 0.5}, {"list", {1, nullptr, true}}};
    Amf3Value value = Amf3Value::fromJson(record);
    auto decoded = Amf3Reader::decode(Amf3Writer::encode(value));
    ASSERT_TRUE(decoded) << decoded.error();
    nlohmann::json back = decoded.value().toJson();
    EXPECT_EQ(back["service"], "S");
    EXPECT_TRUE(back["n"].is_number_integer());
    EXPECT_EQ(back["big"].get<double>(), static_cast<double>(1LL << 40));
    EXPECT_EQ(back["list"], nlohmann::json({1, nullptr, true}));
}

struct BadCase {
    const char* what;
    std::string wire;
};

TEST(Amf3Codec, MalformedInputIsRefused) {
    // 40 arrays of one item around a null: well formed, so refused for its depth alone.
    std::string deep;
    for (int i = 0; i < 40; ++i) {
        deep += bytes({0x09, 0x03, 0x01});
    }
    deep += bytes({0x01});
    // The array count BF FF FF FF is 268435455, which claims 134217727 inline items in six bytes
    // of input, so a count must not be trusted as a size to allocate. The array that refers to
    // itself names entry 0 while that entry is still being read; accepting it would give a value
    // without end. The unterminated object is the record with a = 1 from the test above, without
    // its last 01.
    const std::vector<BadCase> cases = {
        {"empty input", ""},
        {"truncated U29", bytes({0x04, 0x81})},
        {"truncated double", bytes({0x05, 0x3F, 0xF8})},
        {"string longer than the input", bytes({0x06, 0x0B, 'h'})},
        {"string reference out of range", bytes({0x06, 0x02})},
        {"object reference out of range", bytes({0x0A, 0x04})},
        {"traits reference out of range", bytes({0x0A, 0x05})},
        {"array referring to itself", bytes({0x09, 0x03, 0x01, 0x09, 0x00})},
        {"array count beyond the input", bytes({0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01})},
        {"sealed count beyond the input", bytes({0x0A, 0xBF, 0xFF, 0xFF, 0xF3, 0x01})},
        {"externalizable object", bytes({0x0A, 0x07, 0x03, 'X'})},
        {"XML", bytes({0x0B, 0x01})},
        {"dictionary", bytes({0x11, 0x01})},
        {"unterminated dynamic object", bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01})},
        {"bytes after the value", bytes({0x01, 0x01})},
        {"nesting beyond the depth limit", deep},
    };
    for (const auto& c : cases) {
        auto decoded = Amf3Reader::decode(c.wire);
        EXPECT_FALSE(decoded) << c.what << " was accepted";
    }
}

TEST(Amf3Codec, SizeAndExpansionLimitsAreKept) {
    Amf3Limits small;
    small.maxBytes = 8;
    EXPECT_FALSE(
        Amf3Reader::decode(bytes({0x06, 0x11, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}), small))
        << "input beyond maxBytes was accepted";

    // A 1000-byte string referenced 2000 times would hand out 2 MB.
    std::string wire = bytes({0x09});
    Amf3Writer header;
    header.writeU29((2001u << 1) | 1);
    wire += header.bytes();
    // writeString writes the length and the text without a marker, so 06 is put in front by hand,
    // after the 01 that ends the named part.
    wire += bytes({0x01, 0x06});
    Amf3Writer text;
    text.writeString(std::string(1000, 'x'));
    wire += text.bytes();
    for (int i = 0; i < 2000; ++i) {
        wire += bytes({0x06, 0x00});
    }
    Amf3Limits tight;
    // The wire is 5007 bytes long but yields 2001 * 1000 = 2001000 bytes of text, above this limit
    // of 1048576.
    tight.maxOutputBytes = 1024 * 1024;
    EXPECT_FALSE(Amf3Reader::decode(wire, tight))
        << "string references expanded past the output limit";
    EXPECT_TRUE(Amf3Reader::decode(wire)) << "the same input within the default limits";
}

}  // namespace
