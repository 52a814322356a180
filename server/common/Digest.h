// Digests the services check signatures and passwords with.
#pragma once

#include <string>
#include <string_view>

namespace server::common {

class Digest {
public:
    // MD5 (RFC 1321) as 32 lower-case hexadecimal digits.
    static std::string md5Hex(std::string_view data);
    // Compares without an early exit, so timing tells nothing of a secret.
    static bool equalConstantTime(std::string_view a, std::string_view b);
};

}  // namespace server::common
