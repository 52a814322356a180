/*
 * Checks MD5 and Base64 against published vectors, then Base64 against round trips and malformed
 * text. Decoding returns an optional, so a refusal is distinct from an empty result, which is the
 * valid decoding of an empty text.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"

namespace platform::codec {
namespace {

TEST(Md5Test, KnownDigestsAsLowerCaseHex) {
    // RFC 1321 test suite.
    EXPECT_EQ(Md5::hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::hex("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Md5::hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(
        Md5::hex(
            "12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
    // The explicit length is needed because the literal would otherwise end at its zero byte.
    // Whatever the input, 16 digest bytes give 32 hex digits.
    EXPECT_EQ(Md5::hex(std::string("\0\xff", 2)).size(), 32u);
}

TEST(Base64Test, EncodesKnownVectors) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::encode(plain), encoded) << "encoding " << plain;
        EXPECT_EQ(Base64::decode(encoded), std::optional<std::string>(plain))
            << "decoding " << encoded;
    }
}

TEST(Base64Test, RoundTripsEveryByteAndLongInput) {
    std::string bytes;
    // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    EXPECT_EQ(Base64::decode(Base64::encode(bytes)), bytes);
    // Longer than one internal chunk, and not a multiple of three.
    std::string large(100001, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // Yields values from 0 to 250 in a scattered order, so that misplaced or repeated chunks
        // would change the result. The length 100001 leaves two bytes after the last full group of
        // three.
        large[i] = static_cast<char>(i * 7919 % 251);
    }
    EXPECT_EQ(Base64::decode(Base64::encode(large)), large);
}

TEST(Base64Test, RefusesMalformedText) {
    // "Zh==" and "Zm9=" have the right shape but set bits that no byte uses: h is 33, binary
    // 100001, and its low four bits must be zero, as in "Zg==". The "-_" entry uses the URL
    // alphabet.
    for (const char* bad : {"Z", "Zg", "Zg=", "Zg===", "====", "Z===", "Zm9v!A==", "Zm 9v",
                            "Zm9v\n", "Zg==Zg==", "=Zm9", "Zm9v-_==", "Zm=v", "Zh==", "Zm9="}) {
        EXPECT_EQ(Base64::decode(bad), std::nullopt) << "accepted: " << bad;
    }
}

}  // namespace
}  // namespace platform::codec
