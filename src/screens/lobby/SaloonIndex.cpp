/*
 * Turns saloon ids into numbers and checked row indexes, giving nothing for whatever does not fit.
 */
#include "screens/lobby/SaloonIndex.h"

namespace screens::lobby {

std::optional<int> saloonNumber(const std::string& id) {
    // Two digits at most: no configuration has a hundred saloons.
    if (id.size() < 2 || id.size() > 3 || id[0] != 's') {
        return std::nullopt;
    }
    int number = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') {
            return std::nullopt;
        }
        // "s12" gives 1, then 1 * 10 + 2 = 12.
        number = number * 10 + (id[i] - '0');
    }
    // Rejects "s0" and "s00"; a leading zero alone is accepted, so "s07" is 7.
    if (number < 1) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::size_t> saloonIndex(const std::string& id, std::size_t count) {
    const std::optional<int> number = saloonNumber(id);
    // In a row of 5, "s5" gives index 4 and "s6" gives nothing.
    if (!number || static_cast<std::size_t>(*number) > count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*number - 1);
}

}  // namespace screens::lobby
