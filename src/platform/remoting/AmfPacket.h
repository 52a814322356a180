// The envelope of a remoting request or reply over HTTP: AMF0 headers and
// messages whose values switch to AMF3. A message body that is an array with
// no named part travels as an AMF0 strict array of AMF3 items (the argument
// list of a call); any other body as one AMF3 value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Result.h"
#include "platform/remoting/Amf3Reader.h"
#include "platform/remoting/Amf3Value.h"

namespace platform::remoting {

struct AmfHeader {
    std::string name;
    bool mustUnderstand = false;
    Amf3Value value;
};

struct AmfMessage {
    // "Service.method" in a request; "/<n>/onResult" or "/<n>/onStatus" in a reply.
    std::string targetUri;
    // "/<n>" in a request, "null" in a reply.
    std::string responseUri;
    Amf3Value body;
};

struct AmfPacket {
    static constexpr std::uint16_t VERSION_AMF3 = 3;

    std::uint16_t version = VERSION_AMF3;
    std::vector<AmfHeader> headers;
    std::vector<AmfMessage> messages;

    static std::string encode(const AmfPacket& packet);
    // Limits apply to the whole packet and to each value in it.
    static codec::Result<AmfPacket> decode(std::string_view bytes, Amf3Limits limits = {});

    const AmfHeader* header(const std::string& name) const;
};

}  // namespace platform::remoting
