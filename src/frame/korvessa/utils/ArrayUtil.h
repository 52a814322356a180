// The game module's list helpers. Its shuffle works in place, unlike the
// framework's frame::core::utils::ArrayUtil, whose shuffle returns a copy.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/utils/RandomSource.h"

namespace frame::korvessa::utils {

enum class NoCopy { No, Yes };

class ArrayUtil {
public:
    // Swaps each position with one drawn from the whole list, in the list
    // itself. Returns the order before the shuffle, or an empty list with
    // NoCopy::Yes.
    template <typename T>
    static std::vector<T> shuffle(std::vector<T>& list, NoCopy noCopy = NoCopy::No) {
        std::vector<T> before;
        if (noCopy == NoCopy::No) {
            before = list;
        }
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            const auto j = static_cast<size_t>(
                std::floor(core::utils::RandomSource::general().next() * static_cast<double>(n)));
            std::swap(list[i], list[j < n ? j : n - 1]);
        }
        return before;
    }
    static nlohmann::json shuffle(nlohmann::json& list, NoCopy noCopy = NoCopy::No);

    template <typename T>
    static std::vector<T> duplicate(const std::vector<T>& list) {
        return list;
    }

    // Removes the first equal element, if any.
    template <typename T>
    static void removeValueFromArray(std::vector<T>& list, const T& value) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == value) {
                list.erase(it);
                return;
            }
        }
    }
    // Loose equality, as the runtime compares: 3 equals "3".
    static void removeValueFromArray(nlohmann::json& list, const nlohmann::json& value);
};

}  // namespace frame::korvessa::utils
