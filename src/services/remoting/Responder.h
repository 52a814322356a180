// The pair of callbacks that one watcher of a remote call gives: result and
// fault, either of which may be absent.
#pragma once

#include <functional>
#include <utility>

#include "platform/remoting/Amf3Value.h"

namespace services::remoting {

class Responder {
public:
    using Handler = std::function<void(const platform::remoting::Amf3Value&)>;

    explicit Responder(Handler result, Handler fault = {})
        : result_(std::move(result)), fault_(std::move(fault)) {}

    void result(const platform::remoting::Amf3Value& data) const {
        if (result_) {
            result_(data);
        }
    }
    void fault(const platform::remoting::Amf3Value& information) const {
        if (fault_) {
            fault_(information);
        }
    }

private:
    Handler result_;
    Handler fault_;
};

}  // namespace services::remoting
