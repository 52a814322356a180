#include "platform/codec/Md5.h"

#include <cstdlib>

#include <openssl/evp.h>

namespace platform::codec {

std::string Md5::hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 is in OpenSSL's default provider; failing here means the library is
    // broken, which no caller could recover from.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        std::abort();
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(DIGITS[digest[i] >> 4]);
        out.push_back(DIGITS[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace platform::codec
