#include "platform/remoting/Amf3Writer.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "platform/remoting/Amf3Markers.h"

namespace platform::remoting {

std::string Amf3Writer::encode(const Amf3Value& value) {
    Amf3Writer writer;
    writer.write(value);
    return writer.take();
}

void Amf3Writer::writeU29(std::uint32_t value) {
    value &= 0x1FFFFFFF;
    if (value < 0x80) {
        out_.push_back(static_cast<char>(value));
    } else if (value < 0x4000) {
        out_.push_back(static_cast<char>((value >> 7) | 0x80));
        out_.push_back(static_cast<char>(value & 0x7F));
    } else if (value < 0x200000) {
        out_.push_back(static_cast<char>((value >> 14) | 0x80));
        out_.push_back(static_cast<char>(((value >> 7) & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(value & 0x7F));
    } else {
        // The fourth byte carries eight bits, not seven.
        out_.push_back(static_cast<char>((value >> 22) | 0x80));
        out_.push_back(static_cast<char>(((value >> 15) & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(((value >> 8) & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(value & 0xFF));
    }
}

void Amf3Writer::writeDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) {
        out_.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
}

namespace {

// Lengths travel in 28 bits; longer data cannot be framed, so it is cut.
constexpr std::size_t MAX_LENGTH = 0x0FFFFFFF;

}  // namespace

void Amf3Writer::writeString(const std::string& text) {
    if (text.size() > MAX_LENGTH) {
        writeString(text.substr(0, MAX_LENGTH));
        return;
    }
    // The empty string is always inline and never enters the table.
    if (!text.empty()) {
        auto found = strings_.find(text);
        if (found != strings_.end()) {
            writeU29(found->second << 1);
            return;
        }
        auto index = static_cast<std::uint32_t>(strings_.size());
        strings_.emplace(text, index);
    }
    writeU29((static_cast<std::uint32_t>(text.size()) << 1) | 1);
    out_.append(text);
}

bool Amf3Writer::writeReference(const void* node) {
    auto found = objects_.find(node);
    if (found != objects_.end()) {
        writeU29(found->second << 1);
        return true;
    }
    objects_.emplace(node, objectCount_++);
    return false;
}

void Amf3Writer::write(const Amf3Value& value) {
    using Type = Amf3Value::Type;
    switch (value.type()) {
        case Type::Undefined:
            out_.push_back(amf3::UNDEFINED);
            break;
        case Type::Null:
            out_.push_back(amf3::NULL_MARKER);
            break;
        case Type::Boolean:
            out_.push_back(value.asBoolean() ? amf3::TRUE_MARKER : amf3::FALSE_MARKER);
            break;
        case Type::Integer: {
            auto number = value.asInteger();
            if (number < Amf3Value::INTEGER_MIN || number > Amf3Value::INTEGER_MAX) {
                out_.push_back(amf3::DOUBLE);
                writeDouble(number);
            } else {
                out_.push_back(amf3::INTEGER);
                writeU29(static_cast<std::uint32_t>(number));
            }
            break;
        }
        case Type::Double:
            out_.push_back(amf3::DOUBLE);
            writeDouble(value.asDouble());
            break;
        case Type::String:
            out_.push_back(amf3::STRING);
            writeString(value.asString());
            break;
        case Type::Date:
            // Dates are values here, so each is written inline; the table slot
            // still counts for the decoder.
            out_.push_back(amf3::DATE);
            ++objectCount_;
            writeU29(1);
            writeDouble(value.asDate().ms);
            break;
        case Type::ByteArray: {
            out_.push_back(amf3::BYTE_ARRAY);
            ++objectCount_;
            const auto& all = value.asByteArray().bytes;
            const std::string_view bytes = std::string_view(all).substr(0, MAX_LENGTH);
            writeU29((static_cast<std::uint32_t>(bytes.size()) << 1) | 1);
            out_.append(bytes);
            break;
        }
        case Type::Array:
            out_.push_back(amf3::ARRAY);
            if (!writeReference(value.asArray().get())) {
                writeArray(*value.asArray());
            }
            break;
        case Type::Object:
            out_.push_back(amf3::OBJECT);
            if (!writeReference(value.asObject().get())) {
                writeObject(*value.asObject());
            }
            break;
    }
}

void Amf3Writer::writeArray(const Amf3Array& array) {
    writeU29((static_cast<std::uint32_t>(array.dense.size()) << 1) | 1);
    for (const auto& member : array.associative) {
        if (member.name.empty()) {
            continue;  // an empty name would end the named part
        }
        writeString(member.name);
        write(member.value);
    }
    writeString("");
    for (const auto& item : array.dense) {
        write(item);
    }
}

void Amf3Writer::writeObject(const Amf3Object& object) {
    const std::size_t sealed = std::min(object.sealedNames.size(), object.sealedValues.size());
    std::vector<std::string> names(
        object.sealedNames.begin(),
        object.sealedNames.begin() + static_cast<std::ptrdiff_t>(sealed));
    auto key = std::make_pair(object.className, std::make_pair(object.dynamic, names));
    auto found = traits_.find(key);
    if (found != traits_.end()) {
        // U29O-traits-ref: the traits index, then the bits 01.
        writeU29((found->second << 2) | 0x1);
    } else {
        traits_.emplace(std::move(key), static_cast<std::uint32_t>(traits_.size()));
        // U29O-traits: sealed count, dynamic flag, then the bits 011.
        writeU29((static_cast<std::uint32_t>(sealed) << 4) | (object.dynamic ? 0x8 : 0) | 0x3);
        writeString(object.className);
        for (const auto& name : names) {
            writeString(name);
        }
    }
    for (std::size_t i = 0; i < sealed; ++i) {
        write(object.sealedValues[i]);
    }
    if (object.dynamic) {
        for (const auto& member : object.dynamicMembers) {
            if (member.name.empty()) {
                continue;
            }
            writeString(member.name);
            write(member.value);
        }
        writeString("");
    }
}

}  // namespace platform::remoting
