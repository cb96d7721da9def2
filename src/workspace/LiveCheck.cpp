/*
 * Drives the check while typing with generation numbers taken from one counter. An edit stamps the
 * document with the next number. TakeDueJobs copies the text of each KREL or SQS document that has
 * an edit not yet checked, and marks it running. Run needs only the copy. Deliver finds the
 * document by the generation its check started on, and shows the findings only if no edit came
 * since. LineFindings folds the diagnostics into one mark per line.
 */
#include "LiveCheck.h"

#include <algorithm>

#include "CompileFlow.h"
#include "EditorOptions.h"
#include "KRELCompiler.h"
#include "SQSLabelCheck.h"
#include "Workspace.h"

namespace {

bool Checkable(TDocumentType type) { return type == dtKREL || type == dtSQS; }

}  // namespace

TLiveCheck::TLiveCheck(TWorkspace &workspace, TCompileFlow &flow, const TSynEditOptions &options)
    : FWorkspace(workspace), FFlow(flow), FOptions(options) {
    FWorkspace.OnDocumentEdited = [this](int index) { DocumentEdited(index); };
}

TLiveCheck::~TLiveCheck() { FWorkspace.OnDocumentEdited = nullptr; }

bool TLiveCheck::Enabled() const { return FOptions.CheckSyntaxWhileTyping; }

bool TLiveCheck::IsDue(const TMemoInfo &document) const {
    // A check is due when a checkable document has an edit newer than the last check started and
    // no check is out for it.
    return Checkable(document.FileType) && !document.Live.Running && document.Live.Generation != document.Live.Started;
}

// Typing costs no more than a number and, when the switch is on, the caller's timer restarted.
void TLiveCheck::DocumentEdited(int index) {
    TMemoInfo &document = FWorkspace.Document(index);
    // A disabled check still advances the generation, so turning it on later finds the document
    // due.
    document.Live.Generation = ++FLastGeneration;
    if (Enabled() && Checkable(document.FileType) && OnEdited)
        OnEdited();
}

std::vector<TLiveCheckJob> TLiveCheck::TakeDueJobs() {
    std::vector<TLiveCheckJob> jobs;
    if (!Enabled())
        return jobs;
    for (int i = 0; i < FWorkspace.Count(); ++i) {
        TMemoInfo &document = FWorkspace.Document(i);
        if (!IsDue(document))
            continue;
        document.Live.Started = document.Live.Generation;
        document.Live.Running = true;
        jobs.push_back({document.Live.Generation, document.FileType, std::string(document.Editor->Text())});
    }
    return jobs;
}

TLiveCheckResult TLiveCheck::Run(const TLiveCheckJob &job) {
    TLiveCheckResult result{job.Generation, {}};
    if (job.Type == dtSQS) {
        result.Findings = CheckSQSLabels(job.Text);
    } else {
        TKRELCompiler compiler;  // not re-entrant: one for each check
        CompileAndCheckLabels(compiler, TLineList::FromText(job.Text), result.Findings);
    }
    return result;
}

bool TLiveCheck::Deliver(const TLiveCheckResult &result) {
    for (int i = 0; i < FWorkspace.Count(); ++i) {
        TMemoInfo &document = FWorkspace.Document(i);
        // Started, not Generation, identifies the document: a newer edit changes Generation but
        // leaves Started at the job's value.
        if (!document.Live.Running || document.Live.Started != result.Generation)
            continue;
        document.Live.Running = false;
        if (!Enabled())
            return false;
        // Example: a job starts at generation 5 and the user types meanwhile (generation 7); the
        // result is dropped and IsDue returns true, asking for a new round.
        if (document.Live.Generation == result.Generation) {
            FFlow.ShowLiveFindings(result.Findings, i);
            document.Editor->ShowFindings(LineFindings(result.Findings));
        }
        return IsDue(document);
    }
    return false;  // the document was closed meanwhile
}

std::vector<TLineFinding> LineFindings(const TKRELErrorMessages &diagnostics) {
    std::vector<const TKRELErrorMessage *> ordered;
    ordered.reserve(diagnostics.size());
    for (const TKRELErrorMessage &message : diagnostics)
        ordered.push_back(&message);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TKRELErrorMessage *a, const TKRELErrorMessage *b) { return a->Line < b->Line; });
    std::vector<TLineFinding> findings;
    for (const TKRELErrorMessage *message : ordered) {
        // Diagnostic lines count from 0; the marks count from 1.
        const int line = message->Line + 1;
        if (findings.empty() || findings.back().Line != line) {
            findings.push_back({line, message->Kind, message->Text});
            continue;
        }
        TLineFinding &finding = findings.back();
        // A lower Kind is more severe (1 error, 2 warning), so min keeps the error.
        finding.Kind = std::min(finding.Kind, message->Kind);
        finding.Text += '\n';
        finding.Text += message->Text;
    }
    return findings;
}
