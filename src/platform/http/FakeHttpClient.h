// An HTTP client for tests: it records every request and answers only when
// the test says so.
#pragma once

#include <map>

#include "platform/http/HttpClient.h"

namespace platform::http {

class FakeHttpClient final : public HttpClient {
public:
    struct Sent {
        RequestId id;
        HttpRequest request;
    };

    RequestId send(HttpRequest request, HttpCallback callback) override {
        RequestId id = nextId_++;
        sent_.push_back(Sent{id, request});
        open_.emplace(id, std::move(callback));
        return id;
    }
    void cancel(RequestId id) override { open_.erase(id); }
    void poll() override {}
    std::size_t pendingCount() const override { return open_.size(); }

    const std::vector<Sent>& sent() const { return sent_; }
    const Sent* last() const { return sent_.empty() ? nullptr : &sent_.back(); }

    // Answers an open request; false when it is not open (answered or cancelled).
    bool reply(RequestId id, HttpResponse response) {
        auto found = open_.find(id);
        if (found == open_.end()) {
            return false;
        }
        HttpCallback callback = std::move(found->second);
        open_.erase(found);
        if (callback) {
            callback(response);
        }
        return true;
    }
    bool replyOk(RequestId id, std::string body, int status = 200) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        return reply(id, std::move(r));
    }
    bool fail(RequestId id, HttpError error) {
        HttpResponse r;
        r.error = error;
        r.errorText = "fake failure";
        return reply(id, std::move(r));
    }

private:
    RequestId nextId_ = 1;
    std::vector<Sent> sent_;
    std::map<RequestId, HttpCallback> open_;
};

}  // namespace platform::http
