// Visits the declared public fields of a typed object, one call per field.
// This is how a Reflectable object lists its fields for ObjectUtil.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace frame::core::utils {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, std::int64_t& value) = 0;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, nlohmann::json& value) = 0;
};

}  // namespace frame::core::utils
