#include "services/web/RemoteRequest.h"

namespace services::web {

namespace http = platform::http;

void RemoteRequest::setPostParam(const std::string& name, const std::string& value) {
    post_.emplace_back(name, value);
}

void RemoteRequest::setGetParam(const std::string& name, const std::string& value) {
    url_ += (queryBegun_ ? "&" : "?") + http::urlEncode(name) + "=" + http::urlEncode(value);
    queryBegun_ = true;
}

http::HttpRequest RemoteRequest::request() const {
    http::HttpRequest built;
    built.url = url_;
    built.method = post_.empty() ? http::Method::Get : http::Method::Post;
    built.form = post_;
    return built;
}

}  // namespace services::web
