/*
 * Runs HTTP requests over one libcurl multi handle without blocking the caller. send() either
 * queues a refusal or hands a configured easy handle to libcurl; poll() then answers the refusals,
 * advances the transfers, collects the finished ones and passes each to finish(), which frees it
 * and runs its callback. Both request maps draw ids from one counter, so an id is in at most one
 * of them. Callbacks may call back into the client, so lists are moved aside or entries removed
 * before any callback runs.
 */
#include "platform/http/CurlHttpClient.h"

#include <sys/select.h>

#include <algorithm>

#include <curl/curl.h>

#include <vector>

#include "platform/debug/Log.h"

namespace platform::http {

// The state of one running request. libcurl holds raw pointers to this struct and to postBody, so
// it lives behind a unique_ptr and must outlast its easy handle.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    HttpCallback callback;
    std::string url;
    std::string postBody;
    std::string body;
    std::size_t limit = 0;
    bool overflow = false;
};

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The URL without its query, for log lines: queries may carry fields.
std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Global set-up runs once, with the first client, and before any multi handle exists.
    static CurlGlobal global;
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    cancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::cancelAll() {
    auto transfers = std::move(transfers_);
    transfers_.clear();
    auto refused = std::move(refused_);
    refused_.clear();
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, transfer] : transfers) {
        // libcurl wants an easy handle taken out of its multi handle before it is cleaned up.
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
    }
}

RequestId CurlHttpClient::send(HttpRequest request, HttpCallback callback) {
    RequestId id = nextId_++;
    if (!isAllowedRemoteUrl(request.url)) {
        // The refusal is stored, not reported here, so the callback never runs inside send(),
        // before the caller has the id.
        HttpResponse refused;
        refused.error = HttpError::InvalidUrl;
        refused.errorText = "address not allowed: " + withoutQuery(request.url);
        refused_.emplace(id, std::make_pair(std::move(callback), std::move(refused)));
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->callback = std::move(callback);
    transfer->limit = request.maxResponseBytes;
    transfer->url = request.url;
    std::string encoded = formEncode(request.form);
    if (request.method == Method::Get && !encoded.empty()) {
        // Fields join an existing query: "/a?x=1" with y=2 becomes "/a?x=1&y=2".
        transfer->url += (transfer->url.find('?') == std::string::npos ? '?' : '&') + encoded;
    }
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, as their target would not have passed isAllowedRemoteUrl(). The
    // caller gets the 3xx status itself, for which ok() is false.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto* t = static_cast<Transfer*>(user);
            std::size_t n = size * count;
            // The limit is checked before the bytes are stored: with a limit of 100 and 90 held,
            // 10 more are accepted and 11 abort the transfer.
            if (t->body.size() + n > t->limit) {
                t->overflow = true;
                return 0;  // makes curl abort the transfer
            }
            t->body.append(data, n);
            return n;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (request.method == Method::Post) {
        // libcurl does not copy POSTFIELDS, so the text must be in its final place in the transfer
        // before its pointer is handed over.
        transfer->postBody = std::move(encoded);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->postBody.size()));
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.emplace(id, std::move(transfer));
    return id;
}

// An unknown or already answered id is ignored. Called from a finished transfer's callback, this
// also drops transfers still waiting in poll()'s done list, because finish() no longer finds them.
void CurlHttpClient::cancel(RequestId id) {
    refused_.erase(id);
    auto found = transfers_.find(id);
    if (found == transfers_.end()) {
        return;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), found->second->easy);
    curl_easy_cleanup(found->second->easy);
    transfers_.erase(found);
}

void CurlHttpClient::wait(int maxMs) {
    // A refusal can be answered at once, so there is nothing to wait for.
    if (!refused_.empty()) {
        return;
    }
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs, &ready);
}

void CurlHttpClient::describeWait(runtime::WaitInterest& interest) const {
    if (!refused_.empty()) {
        interest.wakeWithin(0);
        return;
    }
    if (transfers_.empty()) {
        return;
    }
    auto* multi = static_cast<CURLM*>(multi_);
    fd_set readSet;
    fd_set writeSet;
    fd_set errorSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&errorSet);
    int maxFd = -1;
    curl_multi_fdset(multi, &readSet, &writeSet, &errorSet, &maxFd);
    // libcurl reports only the highest descriptor, so every number up to it is passed on with its
    // read and write flags, which may both be false. With no descriptor maxFd is -1 and the loop
    // does not run.
    for (int fd = 0; fd <= maxFd; ++fd) {
        interest.watch(fd, FD_ISSET(fd, &readSet) != 0, FD_ISSET(fd, &writeSet) != 0);
    }
    long timeoutMs = -1;
    curl_multi_timeout(multi, &timeoutMs);
    // A negative value means libcurl has no timer set.
    if (timeoutMs >= 0) {
        interest.wakeWithin(timeoutMs);
    }
    // No socket yet (a name being resolved on libcurl's own thread): look
    // again soon, as libcurl asks of a caller that gets no descriptor.
    if (maxFd < 0) {
        // A timer of 200 ms is cut to 10, one of 3 ms stays 3, and no timer gives 10.
        interest.wakeWithin(timeoutMs >= 0 ? std::min<long>(timeoutMs, 10) : 10);
    }
}

std::size_t CurlHttpClient::pendingCount() const {
    return transfers_.size() + refused_.size();
}

void CurlHttpClient::poll() {
    // Moved aside first: a callback that sends another refused request adds it to the emptied map,
    // to be answered on the next poll.
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [id, entry] : refused) {
        debug::Log::warn("http", entry.second.errorText);
        if (entry.first) {
            entry.first(entry.second);
        }
    }

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    // Results are gathered before any callback runs, since callbacks may add or remove handles
    // while libcurl's message queue is still being read.
    std::vector<std::pair<RequestId, HttpResponse>> done;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        HttpResponse response;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        CURLcode code = message->data.result;
        // Tested before the result code: the abort from the write function arrives as an ordinary
        // curl error and would otherwise be reported as Network.
        if (transfer->overflow) {
            response.error = HttpError::TooLarge;
            response.errorText = "reply larger than " + std::to_string(transfer->limit) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            response.error = HttpError::Timeout;
            response.errorText = "timed out";
        } else if (code != CURLE_OK) {
            response.error = HttpError::Network;
            response.errorText = curl_easy_strerror(code);
        }
        // The body is passed on after an error too, so it may hold only part of a reply.
        response.body = std::move(transfer->body);
        if (response.error != HttpError::None) {
            debug::Log::warn("http", withoutQuery(transfer->url) + ": " + response.errorText);
        }
        done.emplace_back(transfer->id, std::move(response));
    }
    for (auto& [id, response] : done) {
        finish(id, std::move(response));
    }
}

void CurlHttpClient::finish(RequestId id, HttpResponse response) {
    // Looked up again by id, as an earlier callback in the same poll may have cancelled this
    // transfer.
    auto found = transfers_.find(id);
    if (found == transfers_.end()) {
        return;
    }
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    // Out of the map before the callback, so pendingCount() no longer includes it and cancelling
    // its id does nothing.
    transfers_.erase(found);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    curl_easy_cleanup(transfer->easy);
    if (transfer->callback) {
        // The callback may send or cancel other requests: nothing of this
        // transfer is touched after it.
        transfer->callback(response);
    }
}

}  // namespace platform::http
