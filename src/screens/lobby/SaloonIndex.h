// A saloon's place in every row is its id: "sN" stands at index N - 1. The
// configuration may name more saloons in some tables than exist, so every
// lookup is checked against the row it indexes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace screens::lobby {

// N for "sN" with N a whole number from 1; nothing for any other text.
std::optional<int> saloonNumber(const std::string& id);
// N - 1 when it is an index of a row of that many entries; nothing otherwise.
std::optional<std::size_t> saloonIndex(const std::string& id, std::size_t count);

}  // namespace screens::lobby
