#include "platform/remoting/Amf3Reader.h"

#include <bit>
#include <stdexcept>

#include "platform/remoting/Amf3Markers.h"

namespace platform::remoting {

namespace {

// Carries a decoding failure to read(); it never leaves this file.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

Amf3Reader::Amf3Reader(std::string_view bytes, Amf3Limits limits) : bytes_(bytes), limits_(limits) {
    oversized_ = bytes.size() > limits_.maxBytes;
}

codec::Result<Amf3Value> Amf3Reader::decode(std::string_view bytes, Amf3Limits limits) {
    Amf3Reader reader(bytes, limits);
    auto result = reader.read();
    if (result && !reader.atEnd()) {
        return codec::Result<Amf3Value>::failure(
            "AMF3: " + std::to_string(bytes.size() - reader.position()) + " bytes after the value");
    }
    return result;
}

codec::Result<Amf3Value> Amf3Reader::read() {
    if (oversized_) {
        return codec::Result<Amf3Value>::failure("AMF3: input of " + std::to_string(bytes_.size()) +
                                                 " bytes exceeds the limit");
    }
    try {
        return codec::Result<Amf3Value>::success(readValue(0));
    } catch (const DecodeError& error) {
        return codec::Result<Amf3Value>::failure(std::string("AMF3: ") + error.what() +
                                                 " at byte " + std::to_string(position_));
    }
}

std::uint8_t Amf3Reader::readByte() {
    if (position_ >= bytes_.size()) {
        throw DecodeError("truncated input");
    }
    return static_cast<std::uint8_t>(bytes_[position_++]);
}

std::uint32_t Amf3Reader::readU29() {
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t byte = readByte();
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    return (value << 8) | readByte();
}

double Amf3Reader::readDouble() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = (bits << 8) | readByte();
    }
    return std::bit_cast<double>(bits);
}

std::string Amf3Reader::readBytes(std::size_t count) {
    if (count > bytes_.size() - position_) {
        throw DecodeError("truncated input");
    }
    std::string text(bytes_.substr(position_, count));
    position_ += count;
    return text;
}

std::string Amf3Reader::readString() {
    std::uint32_t header = readU29();
    if ((header & 1) == 0) {
        std::uint32_t index = header >> 1;
        if (index >= strings_.size()) {
            throw DecodeError("string reference " + std::to_string(index) + " out of range");
        }
        countOutput(strings_[index].size());
        return strings_[index];
    }
    std::string text = readBytes(header >> 1);
    countOutput(text.size());
    if (!text.empty()) {
        strings_.push_back(text);
    }
    return text;
}

void Amf3Reader::countOutput(std::size_t bytes) {
    outputBytes_ += bytes;
    if (outputBytes_ > limits_.maxOutputBytes) {
        throw DecodeError("decoded text beyond the limit");
    }
}

void Amf3Reader::countValue() {
    if (++values_ > limits_.maxValues) {
        throw DecodeError("too many values");
    }
}

Amf3Value Amf3Reader::objectReference(std::uint32_t index) {
    if (index >= objects_.size()) {
        throw DecodeError("object reference " + std::to_string(index) + " out of range");
    }
    if (!complete_[index]) {
        throw DecodeError("reference to an enclosing value");
    }
    return objects_[index];
}

Amf3Value Amf3Reader::readValue(int depth) {
    if (depth > limits_.maxDepth) {
        throw DecodeError("nesting too deep");
    }
    countValue();
    const char marker = static_cast<char>(readByte());
    switch (marker) {
        case amf3::UNDEFINED:
            return Amf3Value::undefined();
        case amf3::NULL_MARKER:
            return nullptr;
        case amf3::FALSE_MARKER:
            return false;
        case amf3::TRUE_MARKER:
            return true;
        case amf3::INTEGER: {
            std::uint32_t raw = readU29();
            // Sign-extend the 29-bit value.
            auto value = static_cast<std::int32_t>(raw << 3) >> 3;
            return value;
        }
        case amf3::DOUBLE:
            return readDouble();
        case amf3::STRING:
            return readString();
        case amf3::DATE: {
            std::uint32_t header = readU29();
            if ((header & 1) == 0) {
                return objectReference(header >> 1);
            }
            Amf3Value date(Amf3Date{readDouble()});
            objects_.push_back(date);
            complete_.push_back(true);
            return date;
        }
        case amf3::BYTE_ARRAY: {
            std::uint32_t header = readU29();
            if ((header & 1) == 0) {
                return objectReference(header >> 1);
            }
            Amf3Value bytes(Amf3ByteArray{readBytes(header >> 1)});
            objects_.push_back(bytes);
            complete_.push_back(true);
            return bytes;
        }
        case amf3::ARRAY:
            return readArray(depth);
        case amf3::OBJECT:
            return readObject(depth);
        default:
            throw DecodeError("unsupported marker " + std::to_string(static_cast<int>(marker)));
    }
}

Amf3Value Amf3Reader::readArray(int depth) {
    std::uint32_t header = readU29();
    if ((header & 1) == 0) {
        return objectReference(header >> 1);
    }
    std::uint32_t count = header >> 1;
    // Every item takes at least one byte, so a larger count is a lie.
    if (count > bytes_.size() - position_) {
        throw DecodeError("array count beyond the input");
    }
    auto node = std::make_shared<Amf3Array>();
    const std::size_t slot = objects_.size();
    objects_.emplace_back(node);
    complete_.push_back(false);
    for (;;) {
        std::string name = readString();
        if (name.empty()) {
            break;
        }
        node->associative.push_back(Amf3Member{std::move(name), readValue(depth + 1)});
    }
    node->dense.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        node->dense.push_back(readValue(depth + 1));
    }
    complete_[slot] = true;
    return Amf3Value(node);
}

Amf3Value Amf3Reader::readObject(int depth) {
    std::uint32_t header = readU29();
    if ((header & 1) == 0) {
        return objectReference(header >> 1);
    }
    Traits traits;
    if ((header & 2) == 0) {
        std::uint32_t index = header >> 2;
        if (index >= traits_.size()) {
            throw DecodeError("traits reference " + std::to_string(index) + " out of range");
        }
        traits = traits_[index];
    } else {
        if ((header & 4) != 0) {
            throw DecodeError("externalizable objects are not supported");
        }
        traits.dynamic = (header & 8) != 0;
        std::uint32_t sealed = header >> 4;
        if (sealed > bytes_.size() - position_) {
            throw DecodeError("sealed member count beyond the input");
        }
        traits.className = readString();
        for (std::uint32_t i = 0; i < sealed; ++i) {
            traits.sealedNames.push_back(readString());
        }
        traits_.push_back(traits);
    }
    auto node = std::make_shared<Amf3Object>();
    node->className = traits.className;
    node->dynamic = traits.dynamic;
    node->sealedNames = traits.sealedNames;
    const std::size_t slot = objects_.size();
    objects_.emplace_back(node);
    complete_.push_back(false);
    for (std::size_t i = 0; i < traits.sealedNames.size(); ++i) {
        node->sealedValues.push_back(readValue(depth + 1));
    }
    if (traits.dynamic) {
        for (;;) {
            std::string name = readString();
            if (name.empty()) {
                break;
            }
            node->dynamicMembers.push_back(Amf3Member{std::move(name), readValue(depth + 1)});
        }
    }
    complete_[slot] = true;
    return Amf3Value(node);
}

}  // namespace platform::remoting
