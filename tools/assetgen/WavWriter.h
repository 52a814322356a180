// Writes 16-bit mono PCM samples as a WAV file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
              int sampleRate);

}  // namespace assetgen
