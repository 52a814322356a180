/*
 * Checks that a file is read whole up to a byte limit, and that a larger file, a missing one or a
 * folder gives a status instead. Each test gets a temporary folder named after it, so tests do not
 * see each other's files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/codec/FileContents.h"

namespace {

using platform::codec::FileContents;
namespace fs = std::filesystem;

class FileContentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("file_contents_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path write(const std::string& name, const std::string& bytes) {
        fs::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps a newline from being translated.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path folder;
};

TEST_F(FileContentsTest, AFileUpToTheLimitIsReadWhole) {
    // The explicit length is needed: without it the string would end at the zero byte, after 5 of
    // its 12 characters.
    const std::string bytes("line\n\0binary", 12);
    FileContents file = FileContents::read(write("exact", bytes), bytes.size());
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.bytes, bytes);
    EXPECT_TRUE(FileContents::read(write("empty", ""), 0).ok());
}

TEST_F(FileContentsTest, OneByteOverTheLimitIsRefusedWithoutBytes) {
    FileContents file = FileContents::read(write("large", "12345"), 4);
    EXPECT_EQ(file.status, FileContents::Status::TooLarge);
    EXPECT_TRUE(file.bytes.empty());
}

TEST_F(FileContentsTest, MissingFilesAndFoldersAreUnreadable) {
    EXPECT_EQ(FileContents::read(folder / "missing", 100).status, FileContents::Status::Unreadable);
    EXPECT_EQ(FileContents::read(folder, 100).status, FileContents::Status::Unreadable);
}

}  // namespace
