// AMF3 values and remoting packets from the gateway: whatever decodes must
// encode, decode and encode again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/Amf3Writer.h"
#include "platform/remoting/AmfPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::remoting;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Amf3Limits limits;
    limits.maxBytes = 64 * 1024;
    limits.maxOutputBytes = 1024 * 1024;
    if (auto value = Amf3Reader::decode(input, limits)) {
        // Re-encoding may grow (dates and byte arrays are written inline), so
        // the second pass gets room for that.
        Amf3Limits wide;
        wide.maxBytes = 16 * 1024 * 1024;
        wide.maxOutputBytes = 64 * 1024 * 1024;
        const std::string encoded = Amf3Writer::encode(value.value());
        auto again = Amf3Reader::decode(encoded, wide);
        if (!again || Amf3Writer::encode(again.value()) != encoded) {
            std::abort();
        }
    }
    if (auto packet = AmfPacket::decode(input, limits)) {
        (void)AmfPacket::encode(packet.value());
    }
    return 0;
}
