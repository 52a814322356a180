// The base of the framework's value objects: a typed object filled from and
// turned into a plain object through its declared fields. A subclass lists
// its fields in visitFields and fills itself at the end of its own
// constructor (fields do not exist yet while this base is built).
#pragma once

#include <nlohmann/json.hpp>

#include "frame/core/utils/ObjectUtil.h"
#include "frame/core/utils/Reflectable.h"

namespace frame::core::vos {

class GenericVO : public utils::Reflectable {
public:
    GenericVO() = default;
    ~GenericVO() override = default;

    // ObjectUtil::fromObject with its defaults; nothing for a non-object.
    void fromObject(const nlohmann::json& source);
    nlohmann::json toObject();

    void visitFields(utils::FieldVisitor&) override {}
};

}  // namespace frame::core::vos
