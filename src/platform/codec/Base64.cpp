#include "platform/codec/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

namespace platform::codec {
namespace {

// EVP_EncodeBlock and EVP_DecodeBlock take int lengths, so long inputs go
// through in whole groups of this size.
constexpr std::size_t CHUNK_GROUPS = 4096;

// The value of one Base64 digit, or -1 for a character outside the alphabet.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    unsigned char buffer[CHUNK_GROUPS * 4 + 1];
    for (std::size_t offset = 0; offset < bytes.size(); offset += CHUNK_GROUPS * 3) {
        const std::size_t length = std::min(CHUNK_GROUPS * 3, bytes.size() - offset);
        const int written =
            EVP_EncodeBlock(buffer, reinterpret_cast<const unsigned char*>(bytes.data() + offset),
                            static_cast<int>(length));
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    }
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (sextet(text[i]) < 0) {
            return std::nullopt;
        }
    }
    // The bits below the last decoded byte must be zero; otherwise two texts
    // would decode to the same bytes.
    if (padding > 0) {
        const int last = sextet(text[text.size() - padding - 1]);
        if ((last & (padding == 2 ? 0x0f : 0x03)) != 0) {
            return std::nullopt;
        }
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned char buffer[CHUNK_GROUPS * 3];
    for (std::size_t offset = 0; offset < text.size(); offset += CHUNK_GROUPS * 4) {
        const std::size_t length = std::min(CHUNK_GROUPS * 4, text.size() - offset);
        const int written =
            EVP_DecodeBlock(buffer, reinterpret_cast<const unsigned char*>(text.data() + offset),
                            static_cast<int>(length));
        if (written < 0) {
            return std::nullopt;
        }
        out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    }
    // EVP_DecodeBlock counts the padding as decoded zero bytes.
    out.resize(out.size() - padding);
    return out;
}

}  // namespace platform::codec
