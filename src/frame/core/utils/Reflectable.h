// A typed object whose declared public fields can be listed, read and
// written by name (value objects and events filled from plain objects).
// The fields are listed on demand, so copies of the object stay correct.
#pragma once

#include "frame/core/utils/FieldVisitor.h"

namespace frame::core::utils {

class Reflectable {
public:
    virtual ~Reflectable() = default;
    // Calls the visitor once for each declared field, in declaration order.
    virtual void visitFields(FieldVisitor& visitor) = 0;
};

}  // namespace frame::core::utils
