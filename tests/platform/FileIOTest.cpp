#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../TempDir.h"
#include "FileIO.h"

namespace {

std::size_t EntriesIn(const std::filesystem::path &folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeavingTemporaries) {
    TTempDir dir;
    const std::string path = dir / "out.sqs";
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("first\0x", 7)));
    EXPECT_EQ(ReadTestFile(path), std::string("first\0x", 7));
    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadTestFile(path), "second");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(WriteFileAtomic, KeepsPermissionsOfTheReplacedFile) {
    TTempDir dir;
    const std::string path = dir / "script.sqs";
    WriteTestFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomic, ReplacesTheTargetOfASymbolicLink) {
    TTempDir dir;
    WriteTestFile(dir / "real.sqs", "old");
    std::filesystem::create_symlink(dir / "real.sqs", dir / "link.sqs");
    ASSERT_TRUE(WriteFileAtomic(dir / "link.sqs", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.sqs"));
    EXPECT_EQ(ReadTestFile(dir / "real.sqs"), "new");
}

TEST(WriteFileAtomic, FailuresGiveTheReasonAndTouchNothing) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "folder");
    const TFileResult intoFolder = WriteFileAtomic(dir / "folder", "x");
    EXPECT_FALSE(intoFolder);
    EXPECT_EQ(intoFolder.Error, "Is a directory");
    const TFileResult noParent = WriteFileAtomic(dir / "missing/out.sqs", "x");
    EXPECT_FALSE(noParent);
    EXPECT_EQ(noParent.Error, "No such file or directory");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

TEST(ReadFileBytes, ReadsEveryByteAndReportsWhyItCannot) {
    TTempDir dir;
    const std::string content("a\r\nb\0\xff", 6);
    WriteTestFile(dir / "f.krel", content);
    std::string data;
    ASSERT_TRUE(ReadFileBytes(dir / "f.krel", data));
    EXPECT_EQ(data, content);
    EXPECT_EQ(ReadFileBytes(dir / "none.krel", data).Error, "No such file or directory");
    EXPECT_EQ(ReadFileBytes(dir.Path().string(), data).Error, "Is a directory");
}

}  // namespace
