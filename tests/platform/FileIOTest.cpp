/*
 * Tests the platform file helpers, each in its own TTempDir. WriteFileAtomic replaces a regular
 * file through a temporary and a rename, keeps the old file's mode and follows symbolic links, but
 * writes FIFOs, devices and descriptor paths directly and rewrites in place where no temporary can
 * be made. FileStamp is compared against the plain file age, and ReadFileBytes is checked for
 * exact bytes and error texts. Several tests count the folder's entries afterwards to prove no
 * temporary file stayed behind. Checks that need permissions to apply run through AsOrdinaryUser
 * and are skipped when root cannot drop its rights.
 */
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../TempDir.h"
#include "FileIO.h"
#include "OrdinaryUser.h"

namespace {

// Counts the entries directly in folder, without recursing, as the distance from a
// directory_iterator to the default-constructed end iterator.
std::size_t EntriesIn(const std::filesystem::path &folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeavingTemporaries) {
    TTempDir dir;
    const std::string path = dir / "out.sqs";
    // The explicit length of 7 carries an embedded NUL and a byte after it, so a write that
    // stopped at the first NUL would fail the next check.
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("first\0x", 7)));
    EXPECT_EQ(ReadTestFile(path), std::string("first\0x", 7));
    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadTestFile(path), "second");
    // Only out.sqs is left: neither the creation nor the replacement left a temporary file beside
    // it.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(WriteFileAtomic, KeepsPermissionsOfTheReplacedFile) {
    TTempDir dir;
    const std::string path = dir / "script.sqs";
    WriteTestFile(path, "old");
    // A mode unlikely to be a default, so the check below shows that the replacement took the old
    // file's mode rather than a fresh one.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 0777 drops the file-type bits and leaves only the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomic, ReplacesTheTargetOfASymbolicLink) {
    TTempDir dir;
    WriteTestFile(dir / "real.sqs", "old");
    std::filesystem::create_symlink(dir / "real.sqs", dir / "link.sqs");
    ASSERT_TRUE(WriteFileAtomic(dir / "link.sqs", "new"));
    // The link is still a link, so the new content went into the file it points to instead of a
    // new file being renamed over the link.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.sqs"));
    EXPECT_EQ(ReadTestFile(dir / "real.sqs"), "new");
}

TEST(WriteFileAtomic, FailuresGiveTheReasonAndTouchNothing) {
    TTempDir dir;
    std::filesystem::create_directory(dir / "folder");
    // A failed write converts to false and carries the system's error text in Error.
    const TFileResult intoFolder = WriteFileAtomic(dir / "folder", "x");
    EXPECT_FALSE(intoFolder);
    EXPECT_EQ(intoFolder.Error, "Is a directory");
    const TFileResult noParent = WriteFileAtomic(dir / "missing/out.sqs", "x");
    EXPECT_FALSE(noParent);
    EXPECT_EQ(noParent.Error, "No such file or directory");
    // The folder is still the only entry and stays empty, so a failure leaves no temporary in
    // either place.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

// Sets the modification time of a file to the nanosecond.
void SetModified(const std::string &path, int64_t ns) {
    // UTIME_OMIT leaves the access time unchanged; the second entry splits ns into whole seconds
    // and the remaining nanoseconds, e.g. 1500000001 gives 1 s and 500000001 ns.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)}};
    // AT_FDCWD resolves a relative path against the working directory, and flag 0 follows symbolic
    // links.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileStamp, SeesChangesTheFileAgeMisses) {
    TTempDir dir;
    const std::string path = dir / "a.sqs";
    // A missing path gives the default stamp, which reports no file and an age of -1; a folder
    // gives the same.
    EXPECT_EQ(FileStamp(path), TFileStamp{});
    EXPECT_FALSE(FileStamp(path).Exists());
    EXPECT_EQ(FileStamp(path).Age(), -1);
    EXPECT_EQ(FileStamp(dir.Path().string()), TFileStamp{}) << "a folder is no file";

    WriteTestFile(path, "hint 1");
    const int64_t base = 1700000000'000000000;  // 2023, an even second
    SetModified(path, base);
    const TFileStamp loaded = FileStamp(path);
    EXPECT_TRUE(loaded.Exists());
    EXPECT_EQ(loaded, FileStamp(path));
    // The stamp's Age matches FileAge for the same file.
    EXPECT_EQ(loaded.Age(), FileAge(path));
    EXPECT_NE(loaded.Age(), -1);

    // Each change keeps what it can of the last stamp, so that one part of
    // the stamp alone tells it; the file age sees none of them.
    struct Change {
        const char *name;
        const char *content;
        bool replace;
        int64_t timeStep;
    };
    // The rows apply in order, each on top of the last: first only the nanoseconds change, then
    // only the inode (a replacement with equal size and time), then only the size.
    const Change changes[] = {
        {"written in place a nanosecond later", "hint 2", false, 1},
        {"replaced by a file of the same size and time", "hint 3", true, 0},
        {"grown in place at the same time", "hint 34", false, 0},
    };
    TFileStamp before = loaded;
    int64_t time = base;
    for (const Change &change : changes) {
        // replace takes WriteFileAtomic's rename, which gives the file a new inode; otherwise the
        // test helper writes the content.
        if (change.replace)
            ASSERT_TRUE(WriteFileAtomic(path, change.content));
        else
            WriteTestFile(path, change.content);
        // A step of 0 sets back the time the write itself moved, so only the intended part of the
        // stamp differs.
        time += change.timeStep;
        SetModified(path, time);
        const TFileStamp after = FileStamp(path);
        EXPECT_NE(after, before) << change.name;
        // For every row the age still equals the first load's, though the stamp changed each time.
        EXPECT_EQ(after.Age(), loaded.Age()) << change.name;
        before = after;
    }
}

TEST(WriteFileAtomic, WritesStraightToDevicesFifosAndDescriptors) {
    TTempDir dir;
    // A FIFO: a reader that waits for nothing, then the bytes come through
    // and the FIFO stays one.
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader must already be open for the written bytes to have somewhere to go; O_NONBLOCK
    // keeps this open from waiting for a writer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteFileAtomic(fifo, "through the pipe"));
    char got[64] = {};
    // 16 is the length of the message, which arrives through the FIFO and not in a renamed file.
    EXPECT_EQ(::read(reader, got, sizeof got), 16);
    EXPECT_STREQ(got, "through the pipe");
    ::close(reader);
    // The path is still a FIFO, so no rename replaced it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A descriptor opened for appending (as "krelc -o /dev/stdout >> log"
    // has it) keeps what it holds and its file.
    const std::string log = dir / "log.txt";
    WriteTestFile(log, "earlier\n");
    // The inode before the writes, to show later that the log was appended to and not replaced.
    const uint64_t inode = FileStamp(log).Inode;
    const int appending = ::open(log.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appending, 0);
    // Both the /dev/fd and /proc/self/fd spellings write through the open descriptor, after the
    // text already there.
    EXPECT_TRUE(WriteFileAtomic("/dev/fd/" + std::to_string(appending), "script\n"));
    EXPECT_TRUE(WriteFileAtomic("/proc/self/fd/" + std::to_string(appending), "more\n"));
    ::close(appending);
    EXPECT_EQ(ReadTestFile(log), "earlier\nscript\nmore\n");
    EXPECT_EQ(FileStamp(log).Inode, inode);
    // After the descriptor is closed its /dev/fd path no longer resolves, and the failure reports
    // that text.
    EXPECT_EQ(WriteFileAtomic("/dev/fd/" + std::to_string(appending), "x").Error, "Bad file descriptor");
    // The two entries are the FIFO and the log.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "no temporary file is left";

    // The null device, as an ordinary user (as root a rename would replace
    // the device of the whole machine).
    const int result = AsOrdinaryUser(dir.Path(), [] {
        if (!WriteFileAtomic("/dev/null", "discarded"))
            return 1;
        struct stat info {};
        // 1 tells the parent the write failed, 2 that /dev/null is no longer a character device.
        return ::stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode) ? 0 : 2;
    });
    if (result == kNoOrdinaryUser)
        GTEST_SKIP() << "running as root without the right to become an ordinary user";
    EXPECT_EQ(result, 0);
}

TEST(WriteFileAtomic, RewritesInPlaceWhereNoTemporaryFileCanBeMade) {
    TTempDir dir;
    const std::filesystem::path folder = dir.Path() / "read-only";
    std::filesystem::create_directory(folder);
    // The old text is longer than the new, so the exact read below shows that an in-place rewrite
    // also cut the file to the new length.
    WriteTestFile(folder / "writable.sqs", "the old text, longer than the new");
    WriteTestFile(folder / "locked.sqs", "kept");
    ASSERT_EQ(::chmod((folder / "locked.sqs").c_str(), 0444), 0);
    // With the folder read-only no file can be created there, while writable.sqs can still be
    // opened for writing.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const int result = AsOrdinaryUser(dir.Path(), [&] {
        if (const TFileResult written = WriteFileAtomic(folder / "writable.sqs", "new text"); !written)
            return 1;
        // Neither a read-only file nor a new file can be written there; the
        // reason is the folder's.
        if (WriteFileAtomic(folder / "locked.sqs", "lost").Error != "Permission denied")
            return 2;
        if (WriteFileAtomic(folder / "new.sqs", "x").Error != "Permission denied")
            return 3;
        return 0;
    });
    ::chmod(folder.c_str(), 0755);
    if (result == kNoOrdinaryUser)
        GTEST_SKIP() << "running as root without the right to become an ordinary user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadTestFile(folder / "writable.sqs"), "new text");
    EXPECT_EQ(ReadTestFile(folder / "locked.sqs"), "kept");
    // Still two entries: neither a temporary file nor new.sqs was created.
    EXPECT_EQ(EntriesIn(folder), 2u);
}

TEST(ReadFileBytes, ReadsEveryByteAndReportsWhyItCannot) {
    TTempDir dir;
    // CR LF, an embedded NUL and a high byte: a text-mode read or one that stopped at the NUL
    // would change the result.
    const std::string content("a\r\nb\0\xff", 6);
    WriteTestFile(dir / "f.krel", content);
    std::string data;
    ASSERT_TRUE(ReadFileBytes(dir / "f.krel", data));
    EXPECT_EQ(data, content);
    EXPECT_EQ(ReadFileBytes(dir / "none.krel", data).Error, "No such file or directory");
    // A folder fails with the directory error instead of reading as empty.
    EXPECT_EQ(ReadFileBytes(dir.Path().string(), data).Error, "Is a directory");
}

}  // namespace
