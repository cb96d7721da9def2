/*
 * Encodes and decodes the frames and file lists of the hand-over. EncodeFrame writes the message
 * number and the payload length as 4-byte little-endian numbers before the payload. EncodeReply
 * puts an 8-byte result into that payload, and ReplyResult reads it back. TInstanceFrameReader
 * keeps the received bytes plus an offset FBegin to the first unconsumed byte, so Next hands out
 * frames without moving the buffer, and Append compacts it. BuildFileList and SplitFileList turn
 * parameters into separator-terminated text and back.
 */
#include "InstanceMessage.h"

#include <filesystem>

namespace {

// Writes the least significant byte first and drops bits above 8*bytes. Message 0x0466 with 4
// bytes gives 66 04 00 00.
void AppendNumber(std::string &out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Walks from the last byte down, so the first byte lands lowest: 66 04 00 00 reads as 0x0466.
uint64_t ReadNumber(std::string_view bytes) {
    uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Looks for a dot followed by E, X, E. Clearing bit 0x20 turns lowercase ASCII letters into
// uppercase, so ".exe" and ".ExE" match too. The loop stops when fewer than four characters
// remain.
bool ContainsExe(std::string_view text) {
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        if (text[i] != '.')
            continue;
        const auto upper = [&](std::size_t k) { return static_cast<char>(text[i + k] & ~0x20); };
        if (upper(1) == 'E' && upper(2) == 'X' && upper(3) == 'E')
            return true;
    }
    return false;
}

}  // namespace

std::string EncodeFrame(uint32_t message, std::string_view payload) {
    std::string frame;
    frame.reserve(8 + payload.size());
    AppendNumber(frame, message, 4);
    AppendNumber(frame, payload.size(), 4);
    frame.append(payload);
    return frame;
}

std::string EncodeReply(uint32_t message, uint64_t result) {
    std::string payload;
    AppendNumber(payload, result, 8);
    return EncodeFrame(message, payload);
}

std::optional<uint64_t> ReplyResult(const TInstanceFrame &frame) {
    if (frame.Payload.size() != 8)
        return std::nullopt;
    return ReadNumber(frame.Payload);
}

void TInstanceFrameReader::Append(std::string_view bytes) {
    if (FFailed)
        return;
    // Drop what was consumed before the buffer grows again.
    FBuffer.erase(0, FBegin);
    FBegin = 0;
    FBuffer.append(bytes);
}

std::optional<TInstanceFrame> TInstanceFrameReader::Next() {
    const std::string_view rest = std::string_view(FBuffer).substr(FBegin);
    if (FFailed || rest.size() < 8)
        return std::nullopt;
    // The length is checked before the payload has arrived, so an oversized announcement fails the
    // reader at once instead of waiting for its bytes.
    const uint64_t length = ReadNumber(rest.substr(4, 4));
    if (length > kMaxPayload) {
        FFailed = true;
        FBuffer.clear();
        FBegin = 0;
        return std::nullopt;
    }
    // rest holds at least 8 bytes here, so the subtraction cannot wrap. With 11 bytes buffered and
    // a length of 5, Next waits for more.
    if (rest.size() - 8 < length)
        return std::nullopt;
    TInstanceFrame frame{static_cast<uint32_t>(ReadNumber(rest.substr(0, 4))), std::string(rest.substr(8, length))};
    FBegin += 8 + length;
    return frame;
}

std::string BuildFileList(const std::vector<std::string> &parameters, const std::string &workingFolder) {
    // ".EXE" cannot span a separator, so the text so far contains it exactly
    // when one of its parameters does.
    std::size_t firstKept = 0;
    // firstKept ends up just after the last parameter that holds ".EXE". When no parameter holds
    // it, firstKept stays 0 and every parameter is kept.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (ContainsExe(parameters[i]))
            firstKept = i + 1;
    std::string text;
    for (std::size_t i = firstKept; i < parameters.size(); ++i) {
        const std::filesystem::path parameter(parameters[i]);
        // Empty parameters, absolute paths and any parameter without a working folder pass through
        // unchanged. The others are joined to the folder and normalised, so "a/../b.txt" under
        // "/home/u" becomes "/home/u/b.txt".
        if (parameters[i].empty() || parameter.is_absolute() || workingFolder.empty())
            text.append(parameters[i]);
        else
            text.append((std::filesystem::path(workingFolder) / parameter).lexically_normal().string());
        text.push_back(kFileListSeparator);
    }
    return text;
}

std::vector<std::string> SplitFileList(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    // Each field ends at a separator, so "a", separator, "b" yields only "a", and an empty text
    // yields no fields.
    for (std::size_t end = text.find(kFileListSeparator); end != std::string_view::npos;
         end = text.find(kFileListSeparator, begin)) {
        fields.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return fields;
}
