#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The messages of the single-instance hand-over: a second start of the program
// asks whether KREL-Edit is running, hands it the files of its command line
// and asks it to come to the front. This is the encoding only; the transport
// (a local socket) lives with the GUI.

// What the running program answers a query with.
inline constexpr uint64_t InstanceKey = 48921265;  // 0x02EA7AB1

enum TInstanceMessage : uint32_t {
    WM_INSTANCE_FILES = 0x0465,     // payload: the file list text
    WM_INSTANCE_QUERY = 0x0466,     // answered with InstanceKey
    WM_INSTANCE_SPARE = 0x0467,     // accepted, does nothing
    WM_INSTANCE_ACTIVATE = 0x0468,  // bring the running window (or its open dialog) to the front
};

// Separates the parameters in a file list text: each one is followed by it.
inline constexpr char kFileListSeparator = '\x1E';

// One message: its number and its bytes. A reply carries the number of the
// message it answers and an 8-byte result.
struct TInstanceFrame {
    uint32_t Message = 0;
    std::string Payload;
};

// A frame on the wire: the message number and the payload length as 32-bit
// little-endian numbers, then the payload.
std::string EncodeFrame(uint32_t message, std::string_view payload = {});
std::string EncodeReply(uint32_t message, uint64_t result);
// The result of a reply frame; nothing when the payload is not 8 bytes.
std::optional<uint64_t> ReplyResult(const TInstanceFrame &frame);

// Cuts a byte stream into frames. A frame whose announced payload is larger
// than kMaxPayload makes the reader fail for good: the peer is not one of us.
class TInstanceFrameReader {
public:
    static constexpr std::size_t kMaxPayload = std::size_t(64) << 20;

    void Append(std::string_view bytes);
    // The next complete frame, if one has arrived.
    std::optional<TInstanceFrame> Next();
    bool Failed() const { return FFailed; }

private:
    std::string FBuffer;
    std::size_t FBegin = 0;
    bool FFailed = false;
};

// The file list text of a second start's parameters: each parameter followed
// by the separator, in order. Whenever the text so far contains ".EXE" in any
// letter case it is emptied, so a parameter naming a program drops itself and
// everything before it. The parameters that stay are made absolute against
// workingFolder (the second start's folder), because the running program has
// a working folder of its own. There is no limit on count or length.
std::string BuildFileList(const std::vector<std::string> &parameters, const std::string &workingFolder);

// The fields of a file list text: the text between one separator and the
// next, from the start; text after the last separator is ignored.
std::vector<std::string> SplitFileList(std::string_view text);
