/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it out in one
 * call. The helpers emit the low byte first whatever the host's byte order, as RIFF requires.
 */
#include "WavWriter.h"

#include <fstream>
#include <string>

namespace assetgen {

namespace {
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
              int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // then the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples) {
        put16(out, static_cast<std::uint16_t>(s));
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also returns false here.
    return static_cast<bool>(stream);
}

}  // namespace assetgen
