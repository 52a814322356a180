#include "frame/core/events/GenericEvent.h"

#include "frame/core/utils/ObjectUtil.h"

namespace frame::core::events {

// The base takes its copy of data before plainData_ moves from it; bases are initialised before
// members, so the move cannot empty the event's payload.
GenericEvent::GenericEvent(std::string type, nlohmann::json data, platform::mvc::Bubbles bubbles)
    : platform::mvc::Event(std::move(type), data, {}, bubbles), plainData_(std::move(data)) {}

void GenericEvent::applyData() {
    utils::ObjectUtil::fromObject(*this, plainData_);
}

}  // namespace frame::core::events
