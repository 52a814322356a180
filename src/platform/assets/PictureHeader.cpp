#include "platform/assets/PictureHeader.h"

#include <array>
#include <fstream>
#include <string>

namespace platform::assets {

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

std::uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::optional<ImageDecoder::Size> sized(std::uint32_t width, std::uint32_t height) {
    // PNG allows sides up to 2^31 - 1; nothing drawn here comes near that.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return ImageDecoder::Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageDecoder::Size> pngSize(std::string_view bytes) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return sized(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

bool isFrameMarker(unsigned char marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageDecoder::Size> jpegSize(std::string_view bytes) {
    size_t at = 2;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        // Any number of 0xFF fill bytes may come before a marker.
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
            ++at;
        }
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes[at++]);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            continue;  // markers without a length
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return std::nullopt;  // the image data began without a frame header
        }
        if (at + 2 > bytes.size()) {
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian(bytes, at, 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isFrameMarker(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 7 > bytes.size()) {
                return std::nullopt;
            }
            return sized(bigEndian(bytes, at + 5, 2), bigEndian(bytes, at + 3, 2));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageDecoder::Size> PictureHeader::sizeOf(std::string_view bytes) {
    if (bytes.substr(0, PNG_SIGNATURE.size()) == PNG_SIGNATURE) {
        return pngSize(bytes);
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        return jpegSize(bytes.substr(0, MAX_HEADER_BYTES));
    }
    return std::nullopt;
}

std::optional<ImageDecoder::Size> PictureHeader::sizeOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // A PNG says its size in its first 24 bytes; a JPEG's frame header comes
    // after its metadata segments, so more is read for one.
    std::string bytes(24, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        std::string rest(MAX_HEADER_BYTES - bytes.size(), '\0');
        in.read(rest.data(), static_cast<std::streamsize>(rest.size()));
        rest.resize(static_cast<size_t>(in.gcount()));
        bytes += rest;
    }
    return sizeOf(bytes);
}

}  // namespace platform::assets
