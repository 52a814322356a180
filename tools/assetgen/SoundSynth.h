// Placeholder sounds: a short blip per effect, its pitch and shape taken
// from the effect's name so every effect sounds different, and a short
// looping arpeggio per saloon.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

inline constexpr int SOUND_SAMPLE_RATE = 22050;

std::vector<std::int16_t> synthEffect(std::string_view name);
// saloonIndex 1 to 5.
std::vector<std::int16_t> synthMusic(int saloonIndex);

}  // namespace assetgen
