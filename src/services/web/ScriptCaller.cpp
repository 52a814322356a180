#include "services/web/ScriptCaller.h"

#include <utility>

#include "platform/debug/Log.h"

namespace services::web {

namespace http = platform::http;

ScriptCaller::ScriptCaller(http::HttpClient& client, int timeoutMs)
    : client_(client), timeoutMs_(timeoutMs) {}

void ScriptCaller::call(const std::string& url, OnComplete onComplete, OnError onError,
                        http::FormFields variables, const std::string& returnFormat,
                        http::Method method) {
    (void)returnFormat;
    if (url.empty()) {
        return;
    }
    http::HttpRequest request;
    request.method = method;
    request.url = url;
    request.form = std::move(variables);
    request.timeoutMs = timeoutMs_;
    request.maxResponseBytes = MAX_REPLY_BYTES;
    // Only the host and path are logged: the query or the fields may carry
    // tokens and signatures.
    std::string where = http::hostOf(url);
    client_.send(std::move(request), [where, onComplete = std::move(onComplete),
                                      onError = std::move(onError)](const http::HttpResponse& r) {
        if (r.ok()) {
            if (onComplete) {
                onComplete(r.body);
            }
            return;
        }
        platform::debug::Log::warn("web", "request to " + where + " failed: status " +
                                              std::to_string(r.status) + " " + r.errorText);
        if (onError) {
            onError();
        }
    });
}

}  // namespace services::web
