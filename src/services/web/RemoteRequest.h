// An HTTP request built as an object and raised as "RemoteEvent::Call" on
// the core dispatcher, where RemoteCallCommand runs it. The event's data is
// a RemoteCall.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/http/HttpClient.h"

namespace services::web {

class RemoteRequest {
public:
    explicit RemoteRequest(std::string url) : url_(std::move(url)) {}

    // The pairs are kept as given and form-encoded when sent, so values that
    // hold "&", "=", "+" or "%" (JSON and Base64 texts) arrive unchanged.
    void setPostParam(const std::string& name, const std::string& value);
    // Appends one query pair to the address, encoded.
    void setGetParam(const std::string& name, const std::string& value);

    const std::string& url() const { return url_; }
    const platform::http::FormFields& postParams() const { return post_; }
    // A POST when there is at least one pair, else a GET of the address.
    platform::http::HttpRequest request() const;

private:
    std::string url_;
    platform::http::FormFields post_;
    bool queryBegun_ = false;
};

// The data of a RemoteEvent: the request, the callback that gets the reply
// text (or nothing after a failure reported through errorReport), and
// whether failures reach the callback at all.
struct RemoteCall {
    std::shared_ptr<RemoteRequest> request;
    std::function<void(const std::optional<std::string>& reply)> callback;
    bool errorReport = false;
};

}  // namespace services::web
