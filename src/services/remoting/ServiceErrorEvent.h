// Error notices of the remoting layer, dispatched on the global error
// dispatcher when one is set.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"
#include "platform/remoting/Amf3Value.h"

namespace services::remoting {

class ServiceErrorEvent : public platform::mvc::Event {
public:
    static constexpr const char* SERVICE_CALL_ERROR = "serviceCallError";
    static constexpr const char* SERVICE_CALL_RETRY_FAILURE = "serviceCallRetryFailure";

    explicit ServiceErrorEvent(std::string type, platform::remoting::Amf3Value error = {})
        : Event(std::move(type), {}, {}, platform::mvc::Bubbles::No), error(std::move(error)) {}
    PLATFORM_EVENT_CLASS(ServiceErrorEvent)

    // The fault information of a failed call.
    platform::remoting::Amf3Value error;
};

}  // namespace services::remoting
