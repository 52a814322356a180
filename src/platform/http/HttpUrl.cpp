/*
 * Encodes form fields and decides which addresses may be requested. isAllowedRemoteUrl() first
 * rejects overlong text and control characters, then relies on hostOf() both to extract the host
 * and to confirm an http or https scheme; plain http also has to pass isLoopbackHost(). An empty
 * host means the address is unusable, so doubtful forms are refused, not repaired.
 */
#include <cctype>

#include "platform/http/HttpClient.h"

namespace platform::http {

std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, where each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Works byte by byte, so "é" in UTF-8 becomes "%C3%A9"; a space becomes "%20", not
            // "+".
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string formEncode(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least "=", so the text is empty only before the first pair, even
        // when names are empty.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += urlEncode(name);
        out.push_back('=');
        out += urlEncode(value);
    }
    return out;
}

std::string hostOf(const std::string& url) {
    std::string lower;
    // Only the scheme is compared without regard to case; the host is returned as written, so
    // "LOCALHOST" does not match in isLoopbackHost().
    for (char c : url.substr(0, 8)) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    std::size_t start;
    if (lower.rfind("https://", 0) == 0) {
        start = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        start = 7;
    } else {
        return "";
    }
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // No user information: "http://127.0.0.1@evil/" must not pass as loopback.
    if (authority.find('@') != std::string::npos) {
        return "";
    }
    if (!authority.empty() && authority[0] == '[') {
        // An IPv6 host keeps its brackets, and its colons are not taken for a port: "[::1]:8080"
        // gives "[::1]".
        std::size_t close = authority.find(']');
        return close == std::string::npos ? "" : authority.substr(0, close + 1);
    }
    std::size_t colon = authority.find(':');
    // Without a port colon is npos, which keeps the whole authority.
    return authority.substr(0, colon);
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) != 0) {
        return false;
    }
    int parts = 0;
    std::size_t i = 0;
    // The end position is included so that a trailing dot yields an empty last part: "127.0.0.1."
    // is refused.
    while (i <= host.size()) {
        std::size_t dot = host.find('.', i);
        std::string part = host.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        // At most three characters, checked as digits below, keep std::stoi from throwing.
        if (part.empty() || part.size() > 3) {
            return false;
        }
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        if (std::stoi(part) > 255) {
            return false;
        }
        ++parts;
        if (dot == std::string::npos) {
            break;
        }
        i = dot + 1;
    }
    // Short forms such as "127.1" have too few parts and are refused.
    return parts == 4;
}

bool isAllowedRemoteUrl(const std::string& url) {
    if (url.size() > 4096) {
        return false;
    }
    for (const char raw : url) {
        const auto c = static_cast<unsigned char>(raw);
        // Refuses spaces, line breaks and other control characters before the address reaches a
        // request.
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    std::string host = hostOf(url);
    if (host.empty()) {
        return false;
    }
    // hostOf() has already confirmed the scheme, so the fifth character is either the "s" of https
    // or the colon of http.
    bool https = url.size() >= 8 && (url[4] == 's' || url[4] == 'S');
    return https || isLoopbackHost(host);
}

}  // namespace platform::http
