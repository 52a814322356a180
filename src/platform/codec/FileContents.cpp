/*
 * Checks a path with file-system queries first, then reads it in 64 KiB pieces. The result starts
 * as Unreadable, so an early return reports that unless TooLarge was set just before it; Ok is set
 * only once the whole read has succeeded.
 */
#include "platform/codec/FileContents.h"

#include <fstream>
#include <system_error>

namespace platform::codec {

FileContents FileContents::read(const std::filesystem::path& path, std::size_t maxBytes) {
    FileContents contents;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error) {
        return contents;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return contents;
    }
    if (size > maxBytes) {
        contents.status = Status::TooLarge;
        return contents;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return contents;
    }
    // Read in pieces and count, since the file may grow after its size was taken.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char piece[64 * 1024];
    while (in) {
        in.read(piece, sizeof piece);
        const auto count = static_cast<std::size_t>(in.gcount());
        // Tested before the append, so the buffer never exceeds the limit: with maxBytes 100000
        // and 65536 bytes held, a further piece of 40000 is refused.
        if (bytes.size() + count > maxBytes) {
            contents.status = Status::TooLarge;
            return contents;
        }
        bytes.append(piece, count);
    }
    // Reaching the end of the file sets eof and fail but not bad, so a normal end passes this
    // test.
    if (in.bad()) {
        return contents;
    }
    contents.status = Status::Ok;
    contents.bytes = std::move(bytes);
    return contents;
}

}  // namespace platform::codec
