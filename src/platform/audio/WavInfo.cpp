/*
 * Walks the chunks of a RIFF file up to the sample data, keeping the format and the byte count
 * from which lengthMs() works out the duration. The le16 and le32 helpers do not check bounds, so
 * parse() makes sure the bytes are there first.
 */
#include "platform/audio/WavInfo.h"

namespace platform::audio {

namespace {
std::uint32_t le32(std::string_view b, size_t at) {
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

double WavInfo::lengthMs() const {
    const int frameBytes = channels * (bitsPerSample / 8);
    if (frameBytes <= 0 || sampleRate <= 0) {
        return 0;
    }
    // 88200 bytes of 16-bit stereo are 22050 frames; at 44100 Hz that is 500 ms.
    return 1000.0 * static_cast<double>(dataBytes / static_cast<std::uint32_t>(frameBytes)) /
           sampleRate;
}

std::optional<WavInfo> WavInfo::parse(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint32_t size = le32(bytes, at + 4);
        size_t body = at + 8;
        // Compared by subtraction, since adding a huge size to body could overflow. The loop
        // condition keeps body within the input.
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        if (id == "fmt ") {
            // Format tag 1 is plain PCM, and 16 bytes cover the fields read below.
            if (size < 16 || le16(bytes, body) != 1) {
                return std::nullopt;
            }
            info.channels = le16(bytes, body + 2);
            info.sampleRate = static_cast<int>(le32(bytes, body + 4));
            info.bitsPerSample = le16(bytes, body + 14);
            haveFormat = info.channels > 0 && info.sampleRate > 0 &&
                         (info.bitsPerSample == 8 || info.bitsPerSample == 16);
            if (!haveFormat) {
                return std::nullopt;
            }
        } else if (id == "data") {
            // The format must come before the data, because parsing ends at the first data chunk.
            if (!haveFormat) {
                return std::nullopt;
            }
            info.dataBytes = size;
            return info;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1U);
    }
    return std::nullopt;
}

}  // namespace platform::audio
