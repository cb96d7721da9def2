/*
 * Checks that PathToText shows path bytes as code page text: valid UTF-8 maps to code page bytes,
 * anything else is read as code page bytes, and characters the code page lacks or leaves
 * undefined, and control characters, become question marks.
 */
#include <gtest/gtest.h>

#include "PathText.h"

namespace {

struct Row {
    const char *name, *path, *text;
};

const Row kRows[] = {
    {"ASCII stays", "/home/ann/missions/a.krel", "/home/ann/missions/a.krel"},
    {"UTF-8 letters become their code page bytes", "/home/j\xc3\xb6rg/\xc3\xa9t\xc3\xa9.sqs",
     "/home/j\xf6rg/\xe9t\xe9.sqs"},
    {"UTF-8 of the 0x80 row", "\xe2\x82\xac \xe2\x80\x9e\xe2\x80\x9c \xc5\xa0", "\x80 \x84\x93 \x8a"},
    {"characters outside the code page", "/tmp/\xe4\xb8\xad\xe6\x96\x87/\xf0\x9f\x98\x80.krel", "/tmp/?" "?/?.krel"},
    {"a single-byte name reads as the code page", "/tmp/j\xf6rg \x80.krel", "/tmp/j\xf6rg \x80.krel"},
    {"bytes the code page leaves undefined", "a\x81z\xc2\x81", "a?z?"},
    {"control characters", "a\nb\tc\x7f", "a?b?c?"},
    {"overlong, surrogate and cut sequences", "\xc0\xaf|\xed\xa0\x80|\xe2\x82", "\xc0\xaf|\xed\xa0\x80|\xe2\x82"},
};

TEST(PathToText, ShowsFileSystemBytesAsCodePageText) {
    for (const Row &row : kRows)
        EXPECT_EQ(PathToText(row.path), row.text) << row.name;
}

}  // namespace
