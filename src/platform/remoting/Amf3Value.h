// One AMF3 value as the remoting gateway sends and receives it. Arrays and
// objects are shared nodes: a decoded reference to an earlier array or object
// is the same node, and the encoder writes a node it has already written as a
// reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::remoting {

class Amf3Value;

struct Amf3Undefined {
    bool operator==(const Amf3Undefined&) const = default;
};

struct Amf3Date {
    // Milliseconds since the Unix epoch, UTC.
    double ms = 0;
    bool operator==(const Amf3Date&) const = default;
};

struct Amf3ByteArray {
    std::string bytes;
    bool operator==(const Amf3ByteArray&) const = default;
};

struct Amf3Member;

struct Amf3Array {
    // The named part (written first on the wire), then the dense part.
    std::vector<Amf3Member> associative;
    std::vector<Amf3Value> dense;
};

struct Amf3Object {
    // "" for an anonymous object.
    std::string className;
    bool dynamic = true;
    // Sealed members in trait order, then the dynamic ones.
    std::vector<std::string> sealedNames;
    std::vector<Amf3Value> sealedValues;
    std::vector<Amf3Member> dynamicMembers;

    // The member's value, sealed or dynamic; nullptr when there is none.
    const Amf3Value* find(const std::string& name) const;
    void set(const std::string& name, Amf3Value value);
};

using Amf3ArrayPtr = std::shared_ptr<Amf3Array>;
using Amf3ObjectPtr = std::shared_ptr<Amf3Object>;

class Amf3Value {
public:
    enum class Type {
        Undefined,
        Null,
        Boolean,
        Integer,
        Double,
        String,
        Date,
        ByteArray,
        Array,
        Object
    };

    // The AMF3 integer range; numbers outside it are written as doubles.
    static constexpr std::int32_t INTEGER_MIN = -(1 << 28);
    static constexpr std::int32_t INTEGER_MAX = (1 << 28) - 1;

    Amf3Value() : value_(Amf3Undefined{}) {}
    Amf3Value(std::nullptr_t) : value_(nullptr) {}
    Amf3Value(bool value) : value_(value) {}
    Amf3Value(std::int32_t value) : value_(value) {}
    Amf3Value(double value) : value_(value) {}
    Amf3Value(std::string value) : value_(std::move(value)) {}
    Amf3Value(const char* value) : value_(std::string(value)) {}
    Amf3Value(Amf3Date value) : value_(value) {}
    Amf3Value(Amf3ByteArray value) : value_(std::move(value)) {}
    Amf3Value(Amf3ArrayPtr value) : value_(std::move(value)) {}
    Amf3Value(Amf3ObjectPtr value) : value_(std::move(value)) {}

    static Amf3Value undefined() { return Amf3Value(); }
    static Amf3Value array(std::vector<Amf3Value> dense = {});
    static Amf3Value object(std::string className = "");

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isUndefined() const { return type() == Type::Undefined; }

    // Each accessor is meaningful only for its type.
    bool asBoolean() const { return std::get<bool>(value_); }
    std::int32_t asInteger() const { return std::get<std::int32_t>(value_); }
    double asDouble() const { return std::get<double>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    const Amf3Date& asDate() const { return std::get<Amf3Date>(value_); }
    const Amf3ByteArray& asByteArray() const { return std::get<Amf3ByteArray>(value_); }
    const Amf3ArrayPtr& asArray() const { return std::get<Amf3ArrayPtr>(value_); }
    const Amf3ObjectPtr& asObject() const { return std::get<Amf3ObjectPtr>(value_); }

    // Structural equality (shared nodes compare by content).
    bool operator==(const Amf3Value& other) const;

    // JSON view for the callers that keep plain records: undefined and null
    // become null, a date its milliseconds, a byte array a JSON binary, an
    // array with a named part an object (dense items under their index), an
    // object its members. Integral numbers within the integer range come back
    // as integers, all others as doubles.
    nlohmann::json toJson() const;
    static Amf3Value fromJson(const nlohmann::json& json);

private:
    std::variant<Amf3Undefined, std::nullptr_t, bool, std::int32_t, double, std::string, Amf3Date,
                 Amf3ByteArray, Amf3ArrayPtr, Amf3ObjectPtr>
        value_;
};

struct Amf3Member {
    std::string name;
    Amf3Value value;
};

}  // namespace platform::remoting
