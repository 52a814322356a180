/*
 * Checks how XML is turned into a JSON value: attributes and child elements become keys, repeated
 * names become lists, and leaves become text or typed scalars. A table of cases covers the
 * accepted shapes, each compared with parsed JSON. Separate tests cover what is refused, namely
 * doctypes, malformed documents, and input over the size or depth limit.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/codec/XmlToObject.h"

namespace platform::codec {
namespace {

using nlohmann::json;

struct XmlCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* xml;
    XmlScalars scalars;
    // JSON text, parsed before the comparison, so spacing and key order do not matter but types
    // do: "5" and 5 are different values.
    const char* expected;
};

class XmlToObjectCases : public testing::TestWithParam<XmlCase> {};

TEST_P(XmlToObjectCases, DecodesToTheExpectedObject) {
    const XmlCase& c = GetParam();
    auto decoded = XmlToObject::decode(c.xml, c.scalars);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), json::parse(c.expected)) << "got " << decoded.value().dump();
}

// In Texts mode each scalar stays a string. In Typed mode only plain decimal numbers and
// lower-case true and false are converted: "007x" has a trailing letter, "True" has a capital, and
// 1e999 is beyond the range of a double, so all three stay text. A name seen once gives a plain
// value and a repeated one a list, which means the result's shape depends on the document.
INSTANTIATE_TEST_SUITE_P(
    Shapes, XmlToObjectCases,
    testing::Values(
        XmlCase{"AttributeAndElementAlike",
                R"(<xml undoPrice="5"><magicJokerPrice>3</magicJokerPrice></xml>)",
                XmlScalars::Texts, R"({"undoPrice":"5","magicJokerPrice":"3"})"},
        XmlCase{"RepeatedElementsBecomeAList",
                R"(<xml><saloon id="s1"/><saloon id="s2"/><saloon id="s3"/></xml>)",
                XmlScalars::Texts, R"({"saloon":[{"id":"s1"},{"id":"s2"},{"id":"s3"}]})"},
        XmlCase{"SingleElementIsNoList", R"(<xml><saloon id="s1"/></xml>)", XmlScalars::Texts,
                R"({"saloon":{"id":"s1"}})"},
        XmlCase{"AttributeAndChildOfOneNameJoinInAList", R"(<xml a="1"><a>2</a></xml>)",
                XmlScalars::Texts, R"({"a":["1","2"]})"},
        XmlCase{"LeafTextIsTrimmedValue", "<xml><basePoints>\n  1,2,3\n</basePoints></xml>",
                XmlScalars::Texts, R"({"basePoints":"1,2,3"})"},
        XmlCase{"EmptyLeafIsEmptyText", R"(<xml><loc/><b></b></xml>)", XmlScalars::Texts,
                R"({"loc":"","b":""})"},
        XmlCase{"TextBesideAttributesGoesToValue", R"(<xml><p tag="2">9.99</p></xml>)",
                XmlScalars::Texts, R"({"p":{"tag":"2","value":"9.99"}})"},
        XmlCase{"CdataAndEntitiesAreText", R"(<xml><a><![CDATA[x<y]]></a><b>&lt;&#65;</b></xml>)",
                XmlScalars::Texts, R"({"a":"x<y","b":"<A"})"},
        XmlCase{"CommentsAndInstructionsAreIgnored",
                R"(<?xml version="1.0"?><!-- c --><xml><?pi x?><a>1</a><!-- d --></xml>)",
                XmlScalars::Texts, R"({"a":"1"})"},
        XmlCase{
            "TypedTurnsNumbersAndBooleans",
            R"(<config sound="true" music="false" volume="0.5"><level>12</level><name>007x</name><neg>-3</neg><word>True</word></config>)",
            XmlScalars::Typed,
            R"({"sound":true,"music":false,"volume":0.5,"level":12,"name":"007x","neg":-3,"word":"True"})"},
        XmlCase{"TypedLeavesNonDecimalFormsAsText", R"(<c><a>inf</a><b>0x10</b><d>1e999</d></c>)",
                XmlScalars::Typed, R"({"a":"inf","b":"0x10","d":"1e999"})"}),
    [](const testing::TestParamInfo<XmlCase>& info) { return std::string(info.param.name); });

// With no attributes or children on the root there is nothing to key, so the result is a bare
// string and not an object.
TEST(XmlToObjectTest, RootWithOnlyTextGivesTheText) {
    auto decoded = XmlToObject::decode("<xml>hello</xml>");
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value(), "hello");
}

TEST(XmlToObjectTest, DocumentWithDoctypeIsRefused) {
    // A bare doctype, one that declares an entity and one that points at an external file are all
    // refused, whether or not the body uses an entity.
    const char* documents[] = {
        R"(<!DOCTYPE xml><xml/>)",
        R"(<!DOCTYPE xml [<!ENTITY e "boom">]><xml>&e;</xml>)",
        R"(<?xml version="1.0"?><!DOCTYPE xml SYSTEM "file:///etc/passwd"><xml>&x;</xml>)",
    };
    for (const char* xml : documents) {
        auto decoded = XmlToObject::decode(xml);
        EXPECT_FALSE(decoded) << "accepted: " << xml;
    }
}

// An unknown entity is not an error: the reference stays in the text as it was written.
TEST(XmlToObjectTest, UndeclaredEntityIsNeverExpanded) {
    auto decoded = XmlToObject::decode("<xml><a>&unknown;</a></xml>");
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded.value()["a"], "&unknown;");
}

TEST(XmlToObjectTest, MalformedDocumentsAreErrors) {
    // The last two are text with no element around it and a document with two roots.
    for (const char* xml : {"", "<xml>", "<xml></wrong>", "just text", "<a/><b/>"}) {
        auto decoded = XmlToObject::decode(xml);
        EXPECT_FALSE(decoded) << "accepted: " << xml;
    }
}

TEST(XmlToObjectTest, DocumentOverTheSizeLimitIsRefused) {
    // The two tags add 11 bytes to the 1000 letters, so the limit sits exactly at 1011 and then
    // one below.
    const std::string xml = "<xml>" + std::string(1000, 'x') + "</xml>";
    EXPECT_TRUE(XmlToObject::decode(xml, XmlScalars::Texts, {.maxBytes = xml.size()}));
    EXPECT_FALSE(XmlToObject::decode(xml, XmlScalars::Texts, {.maxBytes = xml.size() - 1}));
}

TEST(XmlToObjectTest, NestingBeyondTheDepthLimitIsRefused) {
    // A depth of 2 gives "<a><a>x</a></a>". The root counts as a level, so with maxDepth 16
    // sixteen elements pass and seventeen do not.
    auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i) {
            xml += "<a>";
        }
        xml += "x";
        for (int i = 0; i < depth; ++i) {
            xml += "</a>";
        }
        return xml;
    };
    const XmlLimits limits{.maxBytes = 1 << 20, .maxDepth = 16};
    EXPECT_TRUE(XmlToObject::decode(nested(16), XmlScalars::Texts, limits));
    auto refused = XmlToObject::decode(nested(17), XmlScalars::Texts, limits);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("nesting"), std::string::npos) << refused.error();
    // Passes no limits, so the defaults must also stop very deep input.
    EXPECT_FALSE(XmlToObject::decode(nested(50000), XmlScalars::Texts));
}

}  // namespace
}  // namespace platform::codec
