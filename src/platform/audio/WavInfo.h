// The header facts of a PCM WAV file, read without decoding the samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::audio {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    double lengthMs() const;
    // nullopt unless the bytes are a well-formed RIFF WAVE of PCM samples.
    static std::optional<WavInfo> parse(std::string_view bytes);
};

}  // namespace platform::audio
