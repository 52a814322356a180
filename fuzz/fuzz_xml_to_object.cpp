// XML documents as the configuration file and the server's configuration
// reply arrive, decoded both as texts and typed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/codec/Json.h"
#include "platform/codec/XmlToObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::codec::XmlScalars;
    using platform::codec::XmlToObject;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const platform::codec::XmlLimits limits{.maxBytes = 64 * 1024, .maxDepth = 32};
    for (XmlScalars scalars : {XmlScalars::Texts, XmlScalars::Typed}) {
        auto decoded = XmlToObject::decode(xml, scalars, limits);
        if (decoded) {
            (void)platform::codec::Json::stringify(decoded.value());
        }
    }
    return 0;
}
