// Arbitrary bytes as they arrive at the running program's socket, in pieces
// whose size the first byte picks. Every frame read must be the bytes it was
// made from, and a file list must split into fields that rebuild its text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "InstanceMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const std::string_view stream(reinterpret_cast<const char *>(data) + 1, size - 1);
    TInstanceFrameReader reader;
    std::string consumed;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        reader.Append(stream.substr(at, piece));
        while (std::optional<TInstanceFrame> frame = reader.Next()) {
            consumed += EncodeFrame(frame->Message, frame->Payload);
            std::string rebuilt;
            for (const std::string &field : SplitFileList(frame->Payload))
                rebuilt.append(field).push_back(kFileListSeparator);
            if (frame->Payload.substr(0, frame->Payload.rfind(kFileListSeparator) + 1) != rebuilt)
                std::abort();
        }
    }
    if (!reader.Failed() && !stream.starts_with(consumed))
        std::abort();
    return 0;
}
