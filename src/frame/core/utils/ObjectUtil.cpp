/*
 * Copies properties between plain JSON objects and typed objects. A typed object takes part by
 * visiting its fields: one visitor collects them into JSON, another looks each one up in a source
 * and writes it back. Whether an existing value may be replaced is decided by the overwrite option
 * together with isUnsetValue, for both kinds of target. Copies are shallow in the sense that a
 * nested object is replaced whole, not merged.
 */
#include "frame/core/utils/ObjectUtil.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/codec/Convert.h"

namespace frame::core::utils {

namespace {

using nlohmann::json;

// A number in the integer's range, its fraction cut; nullopt otherwise, so
// that the field keeps its value.
template <typename Int>
std::optional<Int> asInteger(const json& value) {
    const std::optional<double> number = platform::codec::Convert::toReal(value);
    if (!number || *number < static_cast<double>(std::numeric_limits<Int>::min()) ||
        *number > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(std::trunc(*number));
}

// Collects each visited field under its name. The visitor interface takes mutable references, but
// the values are only read here.
class AllFieldsReader final : public FieldVisitor {
public:
    // Starts as an object because a default json is null, so a type that visits no fields still
    // yields {}.
    json object = json::object();

    void field(std::string_view name, std::string& v) override { object[std::string(name)] = v; }
    void field(std::string_view name, bool& v) override { object[std::string(name)] = v; }
    void field(std::string_view name, int& v) override { object[std::string(name)] = v; }
    void field(std::string_view name, std::int64_t& v) override { object[std::string(name)] = v; }
    void field(std::string_view name, double& v) override { object[std::string(name)] = v; }
    void field(std::string_view name, json& v) override { object[std::string(name)] = v; }
};

// Writes the source's properties into the declared fields.
class FieldWriter final : public FieldVisitor {
public:
    // Keeps a reference to the source, which must outlive the writer; fromObject uses the writer
    // only within one call.
    FieldWriter(const json& source, Overwrite overwrite) : source_(source), overwrite_(overwrite) {}

    void field(std::string_view name, std::string& v) override {
        if (const json* value = incoming(name, json(v))) {
            // A number is stored as its JSON text, so 5 becomes "5". Booleans, null, arrays and
            // objects leave the field alone.
            if (value->is_string()) {
                v = value->get<std::string>();
            } else if (value->is_number()) {
                v = value->dump();
            }
        }
    }
    void field(std::string_view name, bool& v) override {
        if (const json* value = incoming(name, json(v))) {
            // A value that does not convert leaves the field as it was; the numeric fields below
            // follow the same rule.
            v = platform::codec::Convert::toBoolean(*value).value_or(v);
        }
    }
    void field(std::string_view name, int& v) override {
        if (const json* value = incoming(name, json(v))) {
            v = asInteger<int>(*value).value_or(v);
        }
    }
    void field(std::string_view name, std::int64_t& v) override {
        if (const json* value = incoming(name, json(v))) {
            v = asInteger<std::int64_t>(*value).value_or(v);
        }
    }
    void field(std::string_view name, double& v) override {
        if (const json* value = incoming(name, json(v))) {
            v = platform::codec::Convert::toReal(*value).value_or(v);
        }
    }
    // A JSON field takes the incoming value as it is, including null.
    void field(std::string_view name, json& v) override {
        if (const json* value = incoming(name, v)) {
            v = *value;
        }
    }

private:
    // Returns a pointer into the source, or null when the field must stay: the name is absent, or
    // overwriting is off and the field already holds something. With Overwrite::No, an int field
    // of 0 is filled but one of 7 is kept.
    const json* incoming(std::string_view name, const json& current) const {
        auto found = source_.find(std::string(name));
        if (found == source_.end()) {
            return nullptr;
        }
        if (overwrite_ == Overwrite::No && !ObjectUtil::isUnsetValue(current)) {
            return nullptr;
        }
        return &*found;
    }
    const json& source_;
    Overwrite overwrite_;
};

}  // namespace

// Not a plain copy: {}, [] and any value that is not an object or array come back as null.
json ObjectUtil::cloneObject(const json& object) {
    if (isEmptyObject(object)) {
        return json();
    }
    return object;
}

// Texts, numbers and booleans count as empty too, since they hold no properties.
bool ObjectUtil::isEmptyObject(const json& object) {
    if (object.is_object() || object.is_array()) {
        return object.empty();
    }
    return true;
}

// Null, false, 0, not-a-number and "" are unset. Empty objects and arrays count as set, so
// Overwrite::No keeps them.
bool ObjectUtil::isUnsetValue(const json& value) {
    if (value.is_null()) {
        return true;
    }
    if (value.is_boolean()) {
        return !value.get<bool>();
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        return number == 0 || std::isnan(number);
    }
    if (value.is_string()) {
        return value.get_ref<const std::string&>().empty();
    }
    return false;
}

void ObjectUtil::fromObject(json& target, const json& source, OwnOnly ownOnly,
                            Overwrite overwrite) {
    if (!source.is_object()) {
        return;
    }
    if (!target.is_object()) {
        // A null target becomes an object only when new names are allowed; with OwnOnly::Yes it
        // has no names to fill.
        if (!target.is_null() || ownOnly == OwnOnly::Yes) {
            return;
        }
        target = json::object();
    }
    for (const auto& [name, value] : source.items()) {
        const bool has = target.contains(name);
        if (ownOnly == OwnOnly::Yes && !has) {
            continue;
        }
        // Testing has first matters, because at throws for a missing name. With both options No,
        // {"a": 0, "b": 2} filled from {"a": 5, "b": 6, "c": 7} becomes {"a": 5, "b": 2, "c": 7}.
        if (overwrite == Overwrite::No && has && !isUnsetValue(target.at(name))) {
            continue;
        }
        target[name] = value;
    }
}

void ObjectUtil::fromObject(Reflectable& target, const json& source, OwnOnly, Overwrite overwrite) {
    // A typed object cannot grow new properties, so ownOnly makes no
    // difference to it.
    if (!source.is_object()) {
        return;
    }
    // The target drives the copy by visiting its fields, so source names it does not visit are
    // ignored.
    FieldWriter writer(source, overwrite);
    target.visitFields(writer);
}

json ObjectUtil::toObject(Reflectable& object) {
    AllFieldsReader reader;
    object.visitFields(reader);
    return reader.object;
}

// Goes through cloneObject, so an empty object gives null here, while the typed overload gives {}.
json ObjectUtil::toObject(const json& object, Declared) {
    return cloneObject(object);
}

// Replaces existing values whatever they hold. A null target is left null, unlike in fromObject.
void ObjectUtil::mergeObjects(const json& source, json& target) {
    if (!source.is_object() || !target.is_object()) {
        return;
    }
    for (const auto& [name, value] : source.items()) {
        target[name] = value;
    }
}

}  // namespace frame::core::utils
