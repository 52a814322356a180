// The traffic log's identity of the current start: the player's id and the
// session id sent with "getCurrentTime". Set by every world start.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace online::session {

struct SessionIdentity {
    static inline std::string userId;
    static inline std::string session;

    // The session id of a start: its Unix time in milliseconds in upper-case hex.
    static std::string sessionFor(std::int64_t unixMs) {
        char text[24];
        std::snprintf(text, sizeof text, "%llX",
                      static_cast<unsigned long long>(unixMs < 0 ? 0 : unixMs));
        return text;
    }
    static void reset() {
        userId.clear();
        session.clear();
    }
};

}  // namespace online::session
