/*
 * Gives each test its own temporary folder, removed with its contents at scope exit, plus helpers
 * that write and read whole files as raw bytes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh folder for one test, removed with everything in it afterwards.
class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "krel-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why a writable copy of the pattern is
        // used.
        FPath = ::mkdtemp(pattern.data());
    }
    ~TTempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempDir(const TTempDir &) = delete;
    TTempDir &operator=(const TTempDir &) = delete;

    std::string operator/(const std::string &name) const { return (FPath / name).string(); }
    const std::filesystem::path &Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

inline void WriteTestFile(const std::string &path, const std::string &content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadTestFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream data;
    data << in.rdbuf();
    return data.str();
}
