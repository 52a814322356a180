#include "frame/korvessa/utils/ArrayUtil.h"

#include "frame/core/utils/ArrayUtil.h"

namespace frame::korvessa::utils {

nlohmann::json ArrayUtil::shuffle(nlohmann::json& list, NoCopy noCopy) {
    if (!list.is_array()) {
        return nlohmann::json::array();
    }
    std::vector<nlohmann::json> elements(list.begin(), list.end());
    std::vector<nlohmann::json> before = shuffle(elements, noCopy);
    list = nlohmann::json(elements);
    return nlohmann::json(before);
}

void ArrayUtil::removeValueFromArray(nlohmann::json& list, const nlohmann::json& value) {
    if (!list.is_array()) {
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (core::utils::ArrayUtil::looselyEqual(list[i], value)) {
            list.erase(i);
            return;
        }
    }
}

}  // namespace frame::korvessa::utils
