// The handle of one pending remote call: it fans the answer out to its
// responders in the order they were added and keeps the last result.
#pragma once

#include <memory>
#include <vector>

#include "services/remoting/Responder.h"

namespace services::remoting {

class AsyncToken {
public:
    using Handler = Responder::Handler;

    static std::shared_ptr<AsyncToken> watch(const std::shared_ptr<AsyncToken>& token,
                                             Handler result, Handler fault = {});
    // One responder per result handler, with the fault handler of the same
    // position when there is one.
    static std::shared_ptr<AsyncToken> multiWatch(const std::shared_ptr<AsyncToken>& token,
                                                  const std::vector<Handler>& results,
                                                  const std::vector<Handler>& faults = {});

    void addResponder(Responder responder) { responders_.push_back(std::move(responder)); }
    bool hasResponder() const { return !responders_.empty(); }
    const std::vector<Responder>& responders() const { return responders_; }

    const platform::remoting::Amf3Value& result() const { return result_; }
    void setResult(platform::remoting::Amf3Value result) { result_ = std::move(result); }

    void applyResult(const platform::remoting::Amf3Value& result);
    void applyFault(const platform::remoting::Amf3Value& information);

private:
    std::vector<Responder> responders_;
    platform::remoting::Amf3Value result_;
};

}  // namespace services::remoting
