// The framework's object helpers over plain objects (nlohmann::json) and
// typed objects that list their declared fields (Reflectable).
#pragma once

#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "frame/core/utils/Reflectable.h"

namespace frame::core::utils {

enum class OwnOnly { No, Yes };
enum class Overwrite { No, Yes };
enum class Declared { All, Only };

class ObjectUtil {
public:
    template <typename T>
    static const std::type_info& getClass(const T& object) {
        return typeid(object);
    }

    // Null for an empty object; else a deep copy.
    static nlohmann::json cloneObject(const nlohmann::json& object);
    // True for null or a value without enumerable properties.
    static bool isEmptyObject(const nlohmann::json& object);

    // Copies each property of source into target: only those target already
    // has when ownOnly, and only over an empty value (false, 0, not-a-number,
    // "" or null) when not overwrite. A source that is not an object copies
    // nothing.
    static void fromObject(nlohmann::json& target, const nlohmann::json& source,
                           OwnOnly ownOnly = OwnOnly::Yes, Overwrite overwrite = Overwrite::Yes);
    // A typed target has only its declared fields; a value of the wrong type
    // leaves its field unchanged.
    static void fromObject(Reflectable& target, const nlohmann::json& source,
                           OwnOnly ownOnly = OwnOnly::Yes, Overwrite overwrite = Overwrite::Yes);

    // The declared fields and their values as a plain object.
    static nlohmann::json toObject(Reflectable& object);
    // A plain object: a deep copy (null for an empty object), whatever
    // declaredOnly says, since a plain object has no declared fields.
    static nlohmann::json toObject(const nlohmann::json& object,
                                   Declared declared = Declared::Only);

    // Writes every property of source into target; nothing when either is
    // not an object.
    static void mergeObjects(const nlohmann::json& source, nlohmann::json& target);

    // The value counts as unset for fromObject without overwrite.
    static bool isUnsetValue(const nlohmann::json& value);
};

}  // namespace frame::core::utils
