/*
 * Pins down which URLs may be requested at all and how form fields become a request body. Both
 * functions are called directly on literal input, so no client or network takes part.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"

using platform::http::isAllowedRemoteUrl;

TEST(UrlPolicy, AllowsHttpsAnywhereAndHttpOnlyToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://api.example.org/initMobi", true},
        {"HTTPS://api.example.org", true},
        {"http://127.0.0.1:8080/initMobi", true},
        {"http://127.10.0.1/x", true},
        {"http://localhost:9000/", true},
        {"http://[::1]:9000/", true},
        {"http://api.example.org/initMobi", false},
        {"http://127.0.0.1.evil.org/", false},
        {"http://127.0.0.1@evil.org/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://host/with space", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAllowedRemoteUrl(c.url), c.allowed) << c.url;
    }
}

TEST(FormEncoding, EscapesReservedCharacters) {
    // A space becomes %20 rather than +, and a literal + becomes %2B.
    EXPECT_EQ(platform::http::formEncode({{"data", "a=b&c d+%"}, {"k", "v"}}),
              "data=a%3Db%26c%20d%2B%25&k=v");
}
