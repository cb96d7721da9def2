#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Editor.h"
#include "FileIO.h"
#include "KRELMessages.h"
#include "SynCustomHighlighter.h"

// The kind of an open document, fixed from its file name's extension when it
// is created.
enum TDocumentType : uint8_t { dtKREL = 0, dtSQS = 1, dtText = 2, dtSQM = 3, dtCPP = 4, dtEXT = 5 };

// The type of a path by an exact, case-sensitive comparison of its extension:
// "X.SQS" is text.
TDocumentType DocumentTypeOf(std::string_view path);

// Where the check while typing stands for one document. Generations are
// numbered by one counter for all documents, so a result can only ever match
// the document whose text it was made from.
struct TLiveCheckState {
    uint64_t Generation = 0;  // of the latest edit; 0 before the first
    uint64_t Started = 0;     // of the text the last check started on
    bool Running = false;     // that check has not reported yet
};

// One open document.
struct TMemoInfo {
    // Declared before the editor, so the editor that paints with it goes first.
    std::unique_ptr<TSynCustomHighlighter> Highlighter;  // none for text documents
    std::unique_ptr<TEditor> Editor;
    std::string FileName;  // as opened or saved; empty for an untitled document
    std::string DisplayName;
    bool Modified = false;
    TDocumentType FileType = dtText;
    int32_t FileAge = -1;  // of the file at the last load or save; -1 without a file
    // The file's identity, size and time to the nanosecond at the last load
    // or save: what tells that another program changed it, even within the
    // two seconds one step of FileAge spans.
    TFileStamp Stamp;
    // The file holds NUL bytes: binary data, written back byte for byte
    // rather than as lines (no new line breaks, no trimming).
    bool HoldsNul = false;
    TKRELErrorMessages Diagnostics;
    bool ErrorLinesMarked = false;
    int32_t MarkedLine = -1;  // from 1, marked from the label list; -1 for none
    TLiveCheckState Live;
};
