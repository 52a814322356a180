// An event whose declared fields are filled from the plain object it is
// given (the account, store and service error events derive from it). A
// subclass lists its fields in visitFields and calls applyData() at the end
// of its constructor, once its fields exist.
#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "frame/core/utils/ObjectUtil.h"
#include "frame/core/utils/Reflectable.h"
#include "platform/mvc/Event.h"

namespace frame::core::events {

class GenericEvent : public platform::mvc::Event, public utils::Reflectable {
public:
    explicit GenericEvent(std::string type, nlohmann::json data = nullptr,
                          platform::mvc::Bubbles bubbles = platform::mvc::Bubbles::No)
        : platform::mvc::Event(std::move(type), data, {}, bubbles), plainData_(std::move(data)) {}
    PLATFORM_EVENT_CLASS(GenericEvent)

    // The plain object the event was made with.
    const nlohmann::json& plainData() const { return plainData_; }

    void visitFields(utils::FieldVisitor&) override {}

protected:
    // Copies the data's properties onto the declared fields.
    void applyData() { utils::ObjectUtil::fromObject(*this, plainData_); }

private:
    nlohmann::json plainData_;
};

}  // namespace frame::core::events
