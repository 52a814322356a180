// The framework's list helpers. Its shuffle returns a shuffled copy; the game
// module's ArrayUtil (frame::korvessa::utils) shuffles in place. Lists of
// plain data are nlohmann::json arrays; typed lists are std::vector.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/utils/RandomSource.h"

namespace frame::core::utils {

enum class RemoveChosen { No, Yes };
enum class Rounding { None, Nearest };

class ArrayUtil {
public:
    // Swaps each position with one drawn from the whole list (not only from
    // the position onwards), on a copy; the list is left as it was.
    template <typename T>
    static std::vector<T> shuffle(const std::vector<T>& list) {
        std::vector<T> copy = list;
        const size_t n = copy.size();
        for (size_t i = 0; i < n; ++i) {
            std::swap(copy[i], copy[drawIndex(n)]);
        }
        return copy;
    }

    // Nothing for an empty list.
    template <typename T>
    static std::optional<T> getRandomElement(std::vector<T>& list,
                                             RemoveChosen remove = RemoveChosen::No) {
        if (list.empty()) {
            return std::nullopt;
        }
        const size_t index = drawIndex(list.size());
        T element = list[index];
        if (remove == RemoveChosen::Yes) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return element;
    }

    // The values of an array or an object, in enumeration order; nothing
    // for a plain value, which has no properties to enumerate.
    static std::vector<nlohmann::json> toArray(const nlohmann::json& collection);

    // Null for null.
    static nlohmann::json copyArray(const nlohmann::json& list);
    template <typename T>
    static std::vector<T> copyArray(const std::vector<T>& list) {
        return list;
    }

    // The first occurrence of each element, in order.
    template <typename T>
    static std::vector<T> createUniqueCopy(const std::vector<T>& list) {
        std::vector<T> unique;
        for (const T& element : list) {
            if (!arrayContainsValue(unique, element)) {
                unique.push_back(element);
            }
        }
        return unique;
    }

    template <typename T>
    static bool arraysAreEqual(const std::vector<T>& a, const std::vector<T>& b) {
        return a == b;
    }

    template <typename T>
    static bool arrayContainsValue(const std::vector<T>& list, const T& value) {
        for (const T& element : list) {
            if (element == value) {
                return true;
            }
        }
        return false;
    }

    // Removes every equal element, in place.
    template <typename T>
    static void removeValueFromArray(std::vector<T>& list, const T& value) {
        for (size_t i = list.size(); i > 0; --i) {
            if (list[i - 1] == value) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
        }
    }
    // Loose equality, as the runtime compares: 3 equals "3" and true equals 1.
    static void removeValueFromArray(nlohmann::json& list, const nlohmann::json& value);
    static bool looselyEqual(const nlohmann::json& a, const nlohmann::json& b);

    // The element of greatest (smallest) finite value, the earliest on ties;
    // elements without a numeric value are skipped. The key gives an
    // element's value, or nothing.
    template <typename T, typename Key>
    static std::optional<T> getMaxElement(const std::vector<T>& list, Key key) {
        return pick(list, key, [](double a, double b) { return a > b; });
    }
    template <typename T, typename Key>
    static std::optional<T> getMinElement(const std::vector<T>& list, Key key) {
        return pick(list, key, [](double a, double b) { return a < b; });
    }
    // Plain data: the property named key of each element, or the element
    // itself when key is empty. Null when no element has a number.
    static nlohmann::json getMaxElement(const nlohmann::json& list, const std::string& key = "");
    static nlohmann::json getMinElement(const nlohmann::json& list, const std::string& key = "");

    // The sum of the elements' values over the list's length (an element
    // without a value still counts); not-a-number for an empty list.
    template <typename T, typename Key>
    static double getAvgValue(const std::vector<T>& list, Key key,
                              Rounding rounding = Rounding::None) {
        if (list.empty()) {
            return std::nan("");
        }
        double total = 0;
        for (const T& element : list) {
            const std::optional<double> value = key(element);
            if (value && !std::isnan(*value)) {
                total += *value;
            }
        }
        return finishAverage(total, list.size(), rounding);
    }
    static double getAvgValue(const nlohmann::json& list, const std::string& key = "",
                              Rounding rounding = Rounding::None);

private:
    static size_t drawIndex(size_t n) {
        const auto index = static_cast<size_t>(
            std::floor(RandomSource::general().next() * static_cast<double>(n)));
        return index < n ? index : n - 1;
    }

    static double finishAverage(double total, size_t count, Rounding rounding) {
        const double average = total / static_cast<double>(count);
        return rounding == Rounding::Nearest ? std::floor(average + 0.5) : average;
    }

    template <typename T, typename Key, typename Better>
    static std::optional<T> pick(const std::vector<T>& list, Key key, Better better) {
        std::optional<T> best;
        double bestValue = 0;
        for (const T& element : list) {
            const std::optional<double> value = key(element);
            if (!value || !std::isfinite(*value)) {
                continue;
            }
            if (!best || better(*value, bestValue)) {
                best = element;
                bestValue = *value;
            }
        }
        return best;
    }
};

}  // namespace frame::core::utils
