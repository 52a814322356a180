// Decodes an XML document into a JSON object tree for the readers of the
// configuration files and the server's configuration reply: attributes and
// child elements alike become members, repeated names become lists, and the
// text of a leaf element becomes its value.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/codec/Result.h"

namespace platform::codec {

enum class XmlScalars {
    // Every attribute and leaf text stays a JSON string.
    Texts,
    // Numeric texts become numbers and "true"/"false" become booleans.
    Typed,
};

struct XmlLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    int maxDepth = 64;
};

class XmlToObject {
public:
    // The result is the root element's value (an object, or the root's text for
    // a root with neither attributes nor children). A document with a DOCTYPE is
    // refused, so no entity is ever declared or expanded.
    static Result<nlohmann::json> decode(std::string_view xml,
                                         XmlScalars scalars = XmlScalars::Texts,
                                         const XmlLimits& limits = {});

    // The member name of the text of an element that also has attributes or
    // children.
    static constexpr const char* TEXT_MEMBER = "value";
};

}  // namespace platform::codec
