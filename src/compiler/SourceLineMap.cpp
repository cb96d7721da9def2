/*
 * Maps positions in the comment-free work text back to 0-based source lines without storing a
 * source line per work line. StartLine records a checkpoint at the start of every 256th work line
 * and a shift wherever the source numbering stops counting up by one; Join records where a work
 * line moves on to a later source line. A lookup binary-searches the checkpoints, counts line
 * feeds forward from the one it finds, and lets Resolve combine the latest shift and join up to
 * that point. TWalker keeps that state between calls so forward lookups only scan new bytes.
 */
#include "SourceLineMap.h"

#include <algorithm>
#include <cstring>

void TSourceLineMap::Clear() {
    FLineCount = 0;
    FLastSource = -1;
    FCheckpoints.clear();
    FShifts.clear();
    FJoins.clear();
}

void TSourceLineMap::StartLine(std::size_t pos, int32_t sourceLine) {
    if (FLineCount % kCheckpointEvery == 0)
        FCheckpoints.push_back(pos);
    // The first line from source 0 follows FLastSource -1 and stores nothing; lines from sources
    // 0, 1, 5, 6 store the single shift {2, 5}.
    if (sourceLine != FLastSource + 1)
        FShifts.push_back({static_cast<int32_t>(FLineCount), sourceLine});
    FLastSource = sourceLine;
    ++FLineCount;
}

void TSourceLineMap::Join(std::size_t pos, int32_t sourceLine) { FJoins.push_back({pos, sourceLine}); }

int32_t TSourceLineMap::LineOfPosition(std::size_t pos) const {
    if (FLineCount == 0)
        return 0;
    const TPlace place = PlaceOf(pos);
    return Resolve(place, ShiftsUpTo(place.Line), JoinsUpTo(pos));
}

int32_t TSourceLineMap::LineOfStrippedLine(std::size_t k) const {
    if (k >= FLineCount)
        return -1;
    // LineStart 0 with zero joins skips the join test, so the answer comes from the shifts alone.
    return Resolve({k, 0}, ShiftsUpTo(k), 0);
}

TSourceLineMap::TPlace TSourceLineMap::PlaceOf(std::size_t pos) const {
    const auto after = std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), pos);
    // This is the last checkpoint at or before pos; a pos before the first checkpoint uses index
    // 0, which exists because callers return early on an empty map.
    const auto c = static_cast<std::size_t>(after - FCheckpoints.begin()) - (after == FCheckpoints.begin() ? 0 : 1);
    TPlace place{c * kCheckpointEvery, FCheckpoints[c]};
    Advance(place, place.LineStart, pos);
    return place;
}

// A break at the very end of the text starts no further line.
void TSourceLineMap::Advance(TPlace &place, std::size_t from, std::size_t to) const {
    const char *text = FText->data();
    const std::size_t size = FText->size();
    // Clamping keeps positions past the end on the last line.
    to = std::min(to, size);
    while (from < to) {
        // Only LF is searched for; each line ends with CR LF, so the new line begins after the LF.
        const void *hit = std::memchr(text + from, '\n', to - from);
        if (!hit)
            return;
        const auto lf = static_cast<std::size_t>(static_cast<const char *>(hit) - text);
        if (lf + 1 < size) {
            ++place.Line;
            place.LineStart = lf + 1;
        }
        from = lf + 1;
    }
}

std::size_t TSourceLineMap::ShiftsUpTo(std::size_t line) const {
    return static_cast<std::size_t>(
        std::upper_bound(FShifts.begin(), FShifts.end(), line,
                         [](std::size_t l, const TShift &s) { return l < static_cast<std::size_t>(s.Line); }) -
        FShifts.begin());
}

std::size_t TSourceLineMap::JoinsUpTo(std::size_t pos) const {
    return static_cast<std::size_t>(
        std::upper_bound(FJoins.begin(), FJoins.end(), pos, [](std::size_t p, const TJoin &j) { return p < j.Pos; }) -
        FJoins.begin());
}

int32_t TSourceLineMap::Resolve(const TPlace &place, std::size_t shifts, std::size_t joins) const {
    // Only a join inside the current line counts, since earlier joins lie before LineStart.
    if (joins > 0 && FJoins[joins - 1].Pos >= place.LineStart)
        return FJoins[joins - 1].Line;
    if (shifts == 0)
        return static_cast<int32_t>(place.Line);
    const TShift &shift = FShifts[shifts - 1];
    return shift.Source + static_cast<int32_t>(place.Line - static_cast<std::size_t>(shift.Line));
}

int32_t TSourceLineMap::TWalker::LineOfPosition(std::size_t pos) {
    if (FMap->FLineCount == 0)
        return 0;
    TPlace place{FLine, FLineStart};
    // A step back falls back to the full search; going forward scans only [FPos, pos).
    if (pos < FPos) {
        place = FMap->PlaceOf(pos);
        FShifts = FMap->ShiftsUpTo(place.Line);
        FJoins = FMap->JoinsUpTo(pos);
    } else {
        FMap->Advance(place, FPos, pos);
        // These loops keep the same counts as ShiftsUpTo and JoinsUpTo, moving only forward.
        while (FShifts < FMap->FShifts.size() && static_cast<std::size_t>(FMap->FShifts[FShifts].Line) <= place.Line)
            ++FShifts;
        while (FJoins < FMap->FJoins.size() && FMap->FJoins[FJoins].Pos <= pos)
            ++FJoins;
    }
    FPos = pos;
    FLine = place.Line;
    FLineStart = place.LineStart;
    return FMap->Resolve(place, FShifts, FJoins);
}
