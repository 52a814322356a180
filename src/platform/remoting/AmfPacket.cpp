#include "platform/remoting/AmfPacket.h"

#include <bit>
#include <limits>

#include "platform/remoting/Amf3Markers.h"
#include "platform/remoting/Amf3Writer.h"

namespace platform::remoting {

namespace {

void putU16(std::string& out, std::size_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void putU32(std::string& out, std::size_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void putUtf8(std::string& out, const std::string& text) {
    // Names and addresses are short; a longer one is cut rather than mis-framed.
    const std::size_t length = std::min<std::size_t>(text.size(), 0xFFFF);
    putU16(out, length);
    out.append(text, 0, length);
}

std::string encodeValue(const Amf3Value& value) {
    std::string out;
    if (value.type() == Amf3Value::Type::Array && value.asArray()->associative.empty()) {
        const auto& items = value.asArray()->dense;
        out.push_back(amf0::STRICT_ARRAY);
        putU32(out, items.size());
        for (const auto& item : items) {
            out.push_back(amf0::AVMPLUS);
            out.append(Amf3Writer::encode(item));
        }
        return out;
    }
    out.push_back(amf0::AVMPLUS);
    out.append(Amf3Writer::encode(value));
    return out;
}

class Cursor {
public:
    Cursor(std::string_view bytes, Amf3Limits limits) : bytes_(bytes), limits_(limits) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    void fail(std::string error) {
        if (error_.empty()) {
            error_ = std::move(error) + " at byte " + std::to_string(position_);
        }
    }

    std::uint32_t number(int size) {
        if (!ok() || remaining() < static_cast<std::size_t>(size)) {
            fail("truncated packet");
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            value = (value << 8) | static_cast<std::uint8_t>(bytes_[position_++]);
        }
        return value;
    }

    std::string text(std::size_t length) {
        if (!ok() || remaining() < length) {
            fail("truncated packet");
            return {};
        }
        std::string out(bytes_.substr(position_, length));
        position_ += length;
        return out;
    }

    std::string utf8() { return text(number(2)); }

    Amf3Value value(int depth) {
        if (!ok()) {
            return nullptr;
        }
        if (depth > limits_.maxDepth) {
            fail("nesting too deep");
            return nullptr;
        }
        const char marker = static_cast<char>(number(1));
        switch (marker) {
            case amf0::NUMBER: {
                std::uint64_t high = number(4);
                std::uint64_t low = number(4);
                return std::bit_cast<double>((high << 32) | low);
            }
            case amf0::BOOLEAN:
                return number(1) != 0;
            case amf0::STRING:
                return utf8();
            case amf0::NULL_MARKER:
                return nullptr;
            case amf0::UNDEFINED:
                return Amf3Value::undefined();
            case amf0::STRICT_ARRAY: {
                std::uint32_t count = number(4);
                if (count > remaining()) {
                    fail("array count beyond the packet");
                    return nullptr;
                }
                std::vector<Amf3Value> items;
                items.reserve(count);
                for (std::uint32_t i = 0; i < count && ok(); ++i) {
                    items.push_back(value(depth + 1));
                }
                return Amf3Value::array(std::move(items));
            }
            case amf0::AVMPLUS: {
                Amf3Reader reader(bytes_.substr(position_), limits_);
                auto result = reader.read();
                if (!result) {
                    fail(result.error());
                    return nullptr;
                }
                position_ += reader.position();
                return std::move(result).value();
            }
            default:
                if (ok()) {
                    fail("unsupported AMF0 marker " + std::to_string(static_cast<int>(marker)));
                }
                return nullptr;
        }
    }

private:
    std::string_view bytes_;
    Amf3Limits limits_;
    std::size_t position_ = 0;
    std::string error_;
};

}  // namespace

std::string AmfPacket::encode(const AmfPacket& packet) {
    std::string out;
    putU16(out, packet.version);
    putU16(out, packet.headers.size());
    for (const auto& header : packet.headers) {
        putUtf8(out, header.name);
        out.push_back(header.mustUnderstand ? 1 : 0);
        std::string value = encodeValue(header.value);
        putU32(out, value.size());
        out.append(value);
    }
    putU16(out, packet.messages.size());
    for (const auto& message : packet.messages) {
        putUtf8(out, message.targetUri);
        putUtf8(out, message.responseUri);
        std::string value = encodeValue(message.body);
        putU32(out, value.size());
        out.append(value);
    }
    return out;
}

codec::Result<AmfPacket> AmfPacket::decode(std::string_view bytes, Amf3Limits limits) {
    using R = codec::Result<AmfPacket>;
    if (bytes.size() > limits.maxBytes) {
        return R::failure("AMF packet of " + std::to_string(bytes.size()) +
                          " bytes exceeds the limit");
    }
    Cursor cursor(bytes, limits);
    AmfPacket packet;
    packet.version = static_cast<std::uint16_t>(cursor.number(2));
    std::uint32_t headerCount = cursor.number(2);
    for (std::uint32_t i = 0; i < headerCount && cursor.ok(); ++i) {
        AmfHeader header;
        header.name = cursor.utf8();
        header.mustUnderstand = cursor.number(1) != 0;
        cursor.number(4);  // the length is advisory and may be unknown
        header.value = cursor.value(0);
        packet.headers.push_back(std::move(header));
    }
    std::uint32_t messageCount = cursor.number(2);
    for (std::uint32_t i = 0; i < messageCount && cursor.ok(); ++i) {
        AmfMessage message;
        message.targetUri = cursor.utf8();
        message.responseUri = cursor.utf8();
        cursor.number(4);
        message.body = cursor.value(0);
        packet.messages.push_back(std::move(message));
    }
    if (!cursor.ok()) {
        return R::failure("AMF packet: " + cursor.error());
    }
    if (cursor.remaining() != 0) {
        return R::failure("AMF packet: " + std::to_string(cursor.remaining()) +
                          " bytes after the messages");
    }
    return R::success(std::move(packet));
}

const AmfHeader* AmfPacket::header(const std::string& name) const {
    for (const auto& item : headers) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace platform::remoting
