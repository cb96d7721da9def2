#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The outcome of a file operation: on failure, the system's reason (for
// example "No such file or directory"), for a message that names the file.
struct TFileResult {
    bool Ok = true;
    std::string Error;

    explicit operator bool() const { return Ok; }
};

// True when a regular file (or a link to one) exists at path.
bool FileExists(const std::string &path);

// The modification time of the file as a DOS date-time (local time, two-second
// steps), as the settings and the tab records store it. -1 without a file. Too
// coarse to tell whether another program changed a file: use FileStamp.
int32_t FileAge(const std::string &path);

// What the file system records of a file's content and identity: the
// modification time in nanoseconds, the size, and the device and inode that
// tell one file from another at the same path. Two stamps of a path are
// equal while nobody wrote to or replaced the file: an atomic replacement
// (by this program or another) brings a new inode, a write in place a new
// modification time or size. Only a write of the same size within the file
// system's clock step and to the same inode goes unseen. A default stamp is
// the "no file" stamp; all "no file" stamps are equal.
struct TFileStamp {
    int64_t ModifiedNs = 0;  // nanoseconds since 1970-01-01 UTC
    int64_t Size = -1;       // -1 for "no file"
    uint64_t Device = 0;
    uint64_t Inode = 0;

    bool Exists() const { return Size >= 0; }
    // The modification time as FileAge gives it: -1 for "no file".
    int32_t Age() const;
    bool operator==(const TFileStamp &) const = default;
};

// The stamp of the regular file at path (a symbolic link is followed), from
// one stat call; the "no file" stamp when there is none or it is no regular
// file. Take it right after a load or save and compare later stamps with it.
TFileStamp FileStamp(const std::string &path);

// True when both paths name the same file, or would once it exists.
bool SamePath(const std::string &a, const std::string &b);

// Reads every byte of the file at path into data. A folder is an error.
TFileResult ReadFileBytes(const std::string &path, std::string &data);

// Reads every byte of an open descriptor (standard input) until its end.
TFileResult ReadAllFromDescriptor(int fd, std::string &data);

// Replaces the regular file at path by data, or creates it: the bytes go to a
// new file in the same folder, are flushed to disk and then renamed over the
// target, so the target holds either its old or its new content, never a
// part. On failure the target is untouched and the temporary file is removed.
// A symbolic link is followed: its target is replaced and the link stays. An
// existing file keeps its permissions; minimumMode adds permission bits the
// file gets at least (0600 keeps a settings file readable for its owner).
//
// Other targets are written straight, as they cannot be replaced: a device,
// a FIFO, and the descriptors /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N (written at the descriptor's position, so an appending
// redirection keeps what it holds). When no temporary file can be created
// beside an existing writable file (a folder without write permission), the
// file is rewritten in place and synced; only then can a failure half-way
// (a full disk) leave it damaged. Failures give the system's reason; when the
// file cannot be opened in place either, the reason why no temporary file
// could be created.
TFileResult WriteFileAtomic(const std::string &path, std::string_view data, unsigned minimumMode = 0);
