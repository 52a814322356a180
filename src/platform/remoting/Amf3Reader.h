// Reads AMF3 values from the remoting gateway, which is outside input: the
// input size, the nesting depth and the number of values are bounded, every
// reference is checked against its table, and anything malformed, truncated
// or unsupported (XML, vectors, dictionaries, externalizable classes) is a
// failure value, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Result.h"
#include "platform/remoting/Amf3Value.h"

namespace platform::remoting {

struct Amf3Limits {
    std::size_t maxBytes = 1024 * 1024;
    int maxDepth = 32;
    // Values of every kind, members and items included.
    std::size_t maxValues = 100000;
    // Text and bytes handed out, references included, so a small input of
    // repeated string references cannot grow into a huge tree.
    std::size_t maxOutputBytes = 16 * 1024 * 1024;
};

class Amf3Reader {
public:
    explicit Amf3Reader(std::string_view bytes, Amf3Limits limits = {});

    // The next value; the reader keeps its reference tables for the next one.
    codec::Result<Amf3Value> read();
    std::size_t position() const { return position_; }
    bool atEnd() const { return position_ >= bytes_.size(); }

    // Exactly one value filling the whole input.
    static codec::Result<Amf3Value> decode(std::string_view bytes, Amf3Limits limits = {});

private:
    struct Traits {
        std::string className;
        bool dynamic = false;
        std::vector<std::string> sealedNames;
    };

    Amf3Value readValue(int depth);
    std::uint8_t readByte();
    std::uint32_t readU29();
    double readDouble();
    std::string readString();
    std::string readBytes(std::size_t count);
    Amf3Value readArray(int depth);
    Amf3Value readObject(int depth);
    // The earlier value a reference names, or a failure.
    Amf3Value objectReference(std::uint32_t index);
    void countValue();
    void countOutput(std::size_t bytes);

    std::string_view bytes_;
    Amf3Limits limits_;
    std::size_t position_ = 0;
    std::size_t values_ = 0;
    std::size_t outputBytes_ = 0;
    std::vector<std::string> strings_;
    std::vector<Traits> traits_;
    std::vector<Amf3Value> objects_;
    // A reference to a value still being read would make a cycle.
    std::vector<bool> complete_;
    bool oversized_ = false;
};

}  // namespace platform::remoting
