#include "platform/remoting/Amf3Value.h"

#include <cmath>

namespace platform::remoting {

const Amf3Value* Amf3Object::find(const std::string& name) const {
    for (std::size_t i = 0; i < sealedNames.size() && i < sealedValues.size(); ++i) {
        if (sealedNames[i] == name) {
            return &sealedValues[i];
        }
    }
    for (const auto& member : dynamicMembers) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

void Amf3Object::set(const std::string& name, Amf3Value value) {
    for (std::size_t i = 0; i < sealedNames.size() && i < sealedValues.size(); ++i) {
        if (sealedNames[i] == name) {
            sealedValues[i] = std::move(value);
            return;
        }
    }
    for (auto& member : dynamicMembers) {
        if (member.name == name) {
            member.value = std::move(value);
            return;
        }
    }
    dynamicMembers.push_back(Amf3Member{name, std::move(value)});
}

Amf3Value Amf3Value::array(std::vector<Amf3Value> dense) {
    auto node = std::make_shared<Amf3Array>();
    node->dense = std::move(dense);
    return Amf3Value(std::move(node));
}

Amf3Value Amf3Value::object(std::string className) {
    auto node = std::make_shared<Amf3Object>();
    node->className = std::move(className);
    return Amf3Value(std::move(node));
}

namespace {

bool sameMembers(const std::vector<Amf3Member>& a, const std::vector<Amf3Member>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || !(a[i].value == b[i].value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Amf3Value::operator==(const Amf3Value& other) const {
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
        case Type::Array: {
            const auto& a = *asArray();
            const auto& b = *other.asArray();
            return a.dense == b.dense && sameMembers(a.associative, b.associative);
        }
        case Type::Object: {
            const auto& a = *asObject();
            const auto& b = *other.asObject();
            return a.className == b.className && a.dynamic == b.dynamic &&
                   a.sealedNames == b.sealedNames && a.sealedValues == b.sealedValues &&
                   sameMembers(a.dynamicMembers, b.dynamicMembers);
        }
        default:
            return value_ == other.value_;
    }
}

nlohmann::json Amf3Value::toJson() const {
    switch (type()) {
        case Type::Undefined:
        case Type::Null:
            return nullptr;
        case Type::Boolean:
            return asBoolean();
        case Type::Integer:
            return asInteger();
        case Type::Double:
            return asDouble();
        case Type::String:
            return asString();
        case Type::Date:
            return asDate().ms;
        case Type::ByteArray: {
            const auto& bytes = asByteArray().bytes;
            return nlohmann::json::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }
        case Type::Array: {
            const auto& node = *asArray();
            if (node.associative.empty()) {
                nlohmann::json list = nlohmann::json::array();
                for (const auto& item : node.dense) {
                    list.push_back(item.toJson());
                }
                return list;
            }
            nlohmann::json record = nlohmann::json::object();
            for (const auto& member : node.associative) {
                record[member.name] = member.value.toJson();
            }
            for (std::size_t i = 0; i < node.dense.size(); ++i) {
                record[std::to_string(i)] = node.dense[i].toJson();
            }
            return record;
        }
        case Type::Object: {
            const auto& node = *asObject();
            nlohmann::json record = nlohmann::json::object();
            for (std::size_t i = 0; i < node.sealedNames.size() && i < node.sealedValues.size();
                 ++i) {
                record[node.sealedNames[i]] = node.sealedValues[i].toJson();
            }
            for (const auto& member : node.dynamicMembers) {
                record[member.name] = member.value.toJson();
            }
            return record;
        }
    }
    return nullptr;
}

Amf3Value Amf3Value::fromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return nullptr;
        case nlohmann::json::value_t::boolean:
            return json.get<bool>();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: {
            if (json.is_number_unsigned()) {
                auto value = json.get<std::uint64_t>();
                if (value <= static_cast<std::uint64_t>(INTEGER_MAX)) {
                    return static_cast<std::int32_t>(value);
                }
                return static_cast<double>(value);
            }
            auto value = json.get<std::int64_t>();
            if (value >= INTEGER_MIN && value <= INTEGER_MAX) {
                return static_cast<std::int32_t>(value);
            }
            return static_cast<double>(value);
        }
        case nlohmann::json::value_t::number_float:
            return json.get<double>();
        case nlohmann::json::value_t::string:
            return json.get<std::string>();
        case nlohmann::json::value_t::binary: {
            const auto& bytes = json.get_binary();
            return Amf3ByteArray{std::string(bytes.begin(), bytes.end())};
        }
        case nlohmann::json::value_t::array: {
            std::vector<Amf3Value> items;
            items.reserve(json.size());
            for (const auto& item : json) {
                items.push_back(fromJson(item));
            }
            return array(std::move(items));
        }
        case nlohmann::json::value_t::object: {
            Amf3Value result = object();
            for (const auto& [name, item] : json.items()) {
                result.asObject()->dynamicMembers.push_back(Amf3Member{name, fromJson(item)});
            }
            return result;
        }
    }
    return nullptr;
}

}  // namespace platform::remoting
