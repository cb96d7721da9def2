#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Document.h"
#include "KRELMessages.h"

class TCompileFlow;
class TWorkspace;
struct TSynEditOptions;

// A check to run: a copy of a document's text as it stood at one generation.
struct TLiveCheckJob {
    uint64_t Generation = 0;
    TDocumentType Type = dtKREL;
    std::string Text;  // the editor's bytes, lines separated by CR LF
};

// What a check found in the text of one generation.
struct TLiveCheckResult {
    uint64_t Generation = 0;
    TKRELErrorMessages Findings;
};

// TLiveCheck: checking KREL and SQS documents while the user types. Each
// edit gives the document a new generation and makes a check due; once the
// typing pauses, the caller takes the due jobs (snapshots of the text, taken
// here), runs each anywhere (Run needs nothing but the job: a KREL source is
// compiled by a compiler of its own, an SQS script gets the label check),
// and hands the results back on this thread. A result is shown only while its
// generation is still the document's latest; an older one is dropped. One
// check per document runs at a time; edits made meanwhile make it due again.
// With the "Check Syntax while typing" switch off nothing becomes due and no
// result is shown.
class TLiveCheck {
public:
    // Takes the workspace's OnDocumentEdited.
    TLiveCheck(TWorkspace &workspace, TCompileFlow &flow, const TSynEditOptions &options);
    ~TLiveCheck();
    TLiveCheck(const TLiveCheck &) = delete;
    TLiveCheck &operator=(const TLiveCheck &) = delete;

    // Called after each edit of a document that is checked: the caller
    // (re)starts its wait for a pause in the typing, then takes the jobs.
    std::function<void()> OnEdited;

    // The jobs of every document with a check due and none running; each is
    // marked running.
    std::vector<TLiveCheckJob> TakeDueJobs();
    // The check itself; safe on any thread, any number at once.
    static TLiveCheckResult Run(const TLiveCheckJob &job);
    // Shows a result that is still current: stored as the document's
    // diagnostics, in the error list when it is the current document, and as
    // marks on its lines. True when the document is due again (it was edited
    // while the check ran).
    bool Deliver(const TLiveCheckResult &result);

private:
    void DocumentEdited(int index);
    bool Enabled() const;
    bool IsDue(const TMemoInfo &document) const;

    TWorkspace &FWorkspace;
    TCompileFlow &FFlow;
    const TSynEditOptions &FOptions;
    uint64_t FLastGeneration = 0;
};

// Diagnostics as marks per line: one entry for each line (from 1) that has
// any, in line order, of the most severe kind there, with the texts in the
// order of the diagnostics.
std::vector<TLineFinding> LineFindings(const TKRELErrorMessages &diagnostics);
