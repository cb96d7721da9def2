/*
 * Tests the format that instances exchange. BuildFileList turns command-line parameters into one
 * text of absolute paths, each followed by kFileListSeparator, and SplitFileList turns that text
 * back into the list. EncodeFrame and EncodeReply put messages on a byte stream, and
 * TInstanceFrameReader takes them off again whole, whatever chunks the bytes arrive in, and stops
 * for good on a frame it rejects.
 */
#include <gtest/gtest.h>

#include "InstanceMessage.h"

namespace {

// A short name for the separator, to spell the expected lists inline.
constexpr char S = kFileListSeparator;

struct ListRow {
    const char *name;
    std::vector<std::string> parameters;
    std::string workingFolder;
    std::string text;
};

TEST(InstanceMessage, FileListKeepsOrderDropsProgramsAndResolvesRelativePaths) {
    // A parameter containing ".exe" anywhere, in any case, drops itself and every parameter before
    // it; relative paths resolve against workingFolder with "." and ".." folded away, and an empty
    // parameter is kept empty.
    const ListRow rows[] = {
        {"each parameter then a separator", {"/w/a.sqs", "/w/b.sqs"}, "/w", std::string("/w/a.sqs") + S + "/w/b.sqs" + S},
        {"relative to the second start", {"a.sqs", "../up.sqs", "./d/c.krel"}, "/w/sub",
         std::string("/w/sub/a.sqs") + S + "/w/up.sqs" + S + "/w/sub/d/c.krel" + S},
        {"a program and all before it go", {"a.sqs", "tool.exe", "b.sqs"}, "/w", std::string("/w/b.sqs") + S},
        {"in any letter case, last one wins", {"A.EXE", "a.sqs", "x.eXe", "b.sqs", "c.sqs"}, "/",
         std::string("/b.sqs") + S + "/c.sqs" + S},
        {"a program last leaves nothing", {"a.sqs", "TOOL.Exe"}, "/w", ""},
        {"anywhere in the parameter", {"/w/my.exercises/a.sqs", "b.sqs"}, "/w", std::string("/w/b.sqs") + S},
        {"exe without its dot is a name", {"exe.sqs", "/w/notexe"}, "/w",
         std::string("/w/exe.sqs") + S + "/w/notexe" + S},
        {"an empty parameter stays empty", {"", "a"}, "/w", std::string() + S + "/w/a" + S},
        {"no parameters", {}, "/w", ""},
    };
    for (const ListRow &row : rows) {
        EXPECT_EQ(BuildFileList(row.parameters, row.workingFolder), row.text) << row.name;
    }
}

TEST(InstanceMessage, AnyNumberAndLengthOfFilesSurvive) {
    std::vector<std::string> paths;
    // 200 paths of over 250 characters each, with high bytes and spaces: about 268 bytes times 200
    // passes 50000, so the split can rely on no length limit.
    for (int i = 0; i < 200; ++i)
        paths.push_back("/data/" + std::string(250, static_cast<char>('a' + i % 26)) + "/\xe9t\xe9 " +
                        std::to_string(i) + ".sqs");
    const std::string text = BuildFileList(paths, "/unused");
    EXPECT_GT(text.size(), 50000u);
    EXPECT_EQ(SplitFileList(text), paths);
}

TEST(InstanceMessage, SplitTakesFieldsUpToTheLastSeparator) {
    // Each field ends at a separator, so two separators in a row give an empty field and the text
    // after the last one is dropped.
    EXPECT_EQ(SplitFileList(std::string("a") + S + S + "b" + S + "tail"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitFileList("no separator").empty());
    EXPECT_TRUE(SplitFileList("").empty());
}

TEST(InstanceMessage, FramesArriveWholeWhateverTheChunks) {
    const std::string list = BuildFileList({"/a.sqs", "/b.sqs"}, "/");
    // Four frames of different kinds on one stream: a bare query, a files frame with payload, a
    // reply carrying InstanceKey and a spare.
    const std::string stream = EncodeFrame(WM_INSTANCE_QUERY) + EncodeFrame(WM_INSTANCE_FILES, list) +
                               EncodeReply(WM_INSTANCE_QUERY, InstanceKey) + EncodeFrame(WM_INSTANCE_SPARE);
    // The bare query's encoding is pinned byte for byte, so both ends agree on the wire format.
    EXPECT_EQ(EncodeFrame(WM_INSTANCE_QUERY), std::string("\x66\x04\0\0\0\0\0\0", 8));
    // Chunks of 1 and 5 bytes split headers and payloads at every place; the whole stream at once
    // shows several frames queued by a single Append.
    for (std::size_t chunk : {std::size_t(1), std::size_t(5), stream.size()}) {
        TInstanceFrameReader reader;
        std::vector<TInstanceFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.Append(std::string_view(stream).substr(at, chunk));
            while (std::optional<TInstanceFrame> frame = reader.Next())
                frames.push_back(*frame);
        }
        ASSERT_EQ(frames.size(), 4u) << "chunks of " << chunk;
        EXPECT_EQ(frames[0].Message, WM_INSTANCE_QUERY);
        EXPECT_EQ(frames[1].Message, WM_INSTANCE_FILES);
        EXPECT_EQ(frames[1].Payload, list);
        EXPECT_EQ(ReplyResult(frames[2]), InstanceKey);
        EXPECT_EQ(ReplyResult(frames[1]), std::nullopt);  // not a reply
        EXPECT_EQ(frames[3].Message, WM_INSTANCE_SPARE);
        EXPECT_FALSE(reader.Failed());
    }
}

TEST(InstanceMessage, AnOversizedFrameStopsTheReader) {
    TInstanceFrameReader reader;
    // The reader rejects the first header, and the valid frame behind it is never reached.
    reader.Append(std::string("\x65\x04\0\0\xff\xff\xff\xff", 8) + EncodeFrame(WM_INSTANCE_SPARE));
    EXPECT_EQ(reader.Next(), std::nullopt);
    EXPECT_TRUE(reader.Failed());
    // Once failed, the reader yields nothing, even for a valid frame appended later.
    reader.Append(EncodeFrame(WM_INSTANCE_SPARE));
    EXPECT_EQ(reader.Next(), std::nullopt);
}

}  // namespace
