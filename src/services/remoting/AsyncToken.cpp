/*
 * Attaches handlers to a pending call and delivers its outcome to them. Nothing is replayed: a
 * responder added after the answer is not called for it, though result() still holds the value.
 */
#include "services/remoting/AsyncToken.h"

namespace services::remoting {

std::shared_ptr<AsyncToken> AsyncToken::watch(const std::shared_ptr<AsyncToken>& token,
                                              Handler result, Handler fault) {
    if (token) {
        token->addResponder(Responder(std::move(result), std::move(fault)));
    }
    return token;
}

std::shared_ptr<AsyncToken> AsyncToken::multiWatch(const std::shared_ptr<AsyncToken>& token,
                                                   const std::vector<Handler>& results,
                                                   const std::vector<Handler>& faults) {
    if (token) {
        for (std::size_t i = 0; i < results.size(); ++i) {
            // With three results and one fault, the second and third responders get an empty fault
            // handler. Faults beyond the last result are dropped.
            token->addResponder(Responder(results[i], i < faults.size() ? faults[i] : Handler{}));
        }
    }
    return token;
}

void AsyncToken::applyResult(const platform::remoting::Amf3Value& result) {
    // Stored before the loop, so a responder that asks result() finds this answer.
    result_ = result;
    // A responder may add another; the copy keeps the loop safe.
    auto responders = responders_;
    for (const auto& responder : responders) {
        responder.result(result);
    }
}

void AsyncToken::applyFault(const platform::remoting::Amf3Value& information) {
    auto responders = responders_;
    for (const auto& responder : responders) {
        responder.fault(information);
    }
}

}  // namespace services::remoting
