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
// steps): what tells whether another program changed a file. -1 without a file.
int32_t FileAge(const std::string &path);

// True when both paths name the same file, or would once it exists.
bool SamePath(const std::string &a, const std::string &b);

// Reads every byte of the file at path into data. A folder is an error.
TFileResult ReadFileBytes(const std::string &path, std::string &data);

// Reads every byte of an open descriptor (standard input) until its end.
TFileResult ReadAllFromDescriptor(int fd, std::string &data);

// Replaces the file at path by data, or creates it: the bytes go to a new file
// in the same folder, are flushed to disk and then renamed over the target, so
// the target holds either its old or its new content, never a part. On failure
// the target is untouched and the temporary file is removed. A symbolic link
// is followed: its target is replaced and the link stays. An existing file
// keeps its permissions.
TFileResult WriteFileAtomic(const std::string &path, std::string_view data);
