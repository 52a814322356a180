// A whole file read into memory, refused when it is larger than the reader's
// limit, so that no file on disk can make the program take all its memory.
// The one reader of configuration, settings, assets, sounds and loaded files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::codec {

struct FileContents {
    enum class Status { Ok, Unreadable, TooLarge };

    // Reads at most maxBytes; a file that holds more, also one that grows
    // while it is read, is TooLarge and gives no bytes.
    static FileContents read(const std::filesystem::path& path, std::size_t maxBytes);

    bool ok() const { return status == Status::Ok; }

    Status status = Status::Unreadable;
    std::string bytes;
};

}  // namespace platform::codec
