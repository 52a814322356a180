// HTTP requests for everything but the game-server socket: form posts and
// GETs with a time-out, answered on the main loop when the client is polled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::http {

enum class Method { Get, Post };

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    Method method = Method::Get;
    std::string url;
    // Sent URL-encoded as the body of a POST, or appended to the query of a GET.
    FormFields form;
    // Every request ends: a reply that takes longer fails with Timeout.
    int timeoutMs = 15000;
    // A reply body beyond this many bytes fails with TooLarge.
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
};

enum class HttpError { None, InvalidUrl, Network, Timeout, TooLarge, Cancelled };

struct HttpResponse {
    HttpError error = HttpError::None;
    // 0 when no HTTP status arrived.
    int status = 0;
    std::string body;
    // What went wrong, for the log; never holds request fields.
    std::string errorText;

    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using RequestId = std::uint64_t;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts the request. The callback runs exactly once, from poll(), unless
    // the request is cancelled first; an address that is not allowed fails
    // with InvalidUrl on the next poll.
    virtual RequestId send(HttpRequest request, HttpCallback callback) = 0;
    // Drops the request; its callback never runs.
    virtual void cancel(RequestId id) = 0;
    // Advances transfers and runs the callbacks of finished ones.
    virtual void poll() = 0;
    virtual std::size_t pendingCount() const = 0;
};

// application/x-www-form-urlencoded text of the fields.
std::string formEncode(const FormFields& fields);
std::string urlEncode(const std::string& text);

// Addresses that arrive from outside are used only when they are https, or
// plain http to a loopback host.
bool isAllowedRemoteUrl(const std::string& url);
bool isLoopbackHost(const std::string& host);
// The host part of an http(s) address, "" when it has none.
std::string hostOf(const std::string& url);

}  // namespace platform::http
