// Writes AMF3 values. One writer keeps the string, traits and object
// reference tables of one message body, so a repeated non-empty string, a
// repeated class layout or a node written twice goes out as a reference.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/remoting/Amf3Value.h"

namespace platform::remoting {

class Amf3Writer {
public:
    void write(const Amf3Value& value);
    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

    // One value with fresh tables.
    static std::string encode(const Amf3Value& value);

    // Low-level pieces, public for the byte fixtures of the tests.
    void writeU29(std::uint32_t value);
    void writeDouble(double value);
    void writeString(const std::string& text);

private:
    bool writeReference(const void* node);
    void writeArray(const Amf3Array& array);
    void writeObject(const Amf3Object& object);

    std::string out_;
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::map<std::pair<std::string, std::pair<bool, std::vector<std::string>>>, std::uint32_t>
        traits_;
    std::unordered_map<const void*, std::uint32_t> objects_;
    // Dates and byte arrays take slots of the object table too.
    std::uint32_t objectCount_ = 0;
};

}  // namespace platform::remoting
