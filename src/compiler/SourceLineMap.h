#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Maps positions of the comment-free work text back to 0-based source lines.
//
// Work line k comes from source line k, shifted by the lines that block
// comments before it swallowed; removing a block comment also joins the text
// before "/*" and after "*/" into one work line, which then spans several
// source lines. The map keeps only what the work text cannot tell: the work
// lines where the shift changes, the positions where a join moves on to a
// later source line, and the start of every 256th work line. A lookup counts
// the line breaks from the nearest of those starts, so the map costs a few
// bytes per hundred lines and reporting any number of diagnostics stays linear.
class TSourceLineMap {
public:
    // text is the work text: every line followed by CR LF and no other CR or
    // LF. The map reads it at every lookup, so it must outlive the map.
    explicit TSourceLineMap(const std::string &text) : FText(&text) {}
    TSourceLineMap(const TSourceLineMap &) = delete;
    TSourceLineMap &operator=(const TSourceLineMap &) = delete;

    void Clear();
    // The next line of the work text starts at position pos and comes from
    // sourceLine. Called once for every work line, in order.
    void StartLine(std::size_t pos, int32_t sourceLine);
    // From position pos on, the current work line continues with sourceLine.
    void Join(std::size_t pos, int32_t sourceLine);

    // Lines of the work text.
    std::size_t LineCount() const { return FLineCount; }
    // The source line of work text position pos; positions past the end give
    // the line of the last character, and an empty map gives 0.
    int32_t LineOfPosition(std::size_t pos) const;
    // The source line where line k (0-based) of the work text begins; -1 when
    // the work text has fewer lines.
    int32_t LineOfStrippedLine(std::size_t k) const;

    // Lookups in the order a translation makes them, mostly forward: each
    // starts where the last one ended, so a pass over the text costs one look
    // at each byte instead of a search per lookup. A step back searches.
    class TWalker {
    public:
        explicit TWalker(const TSourceLineMap &map) : FMap(&map) {}
        int32_t LineOfPosition(std::size_t pos);

    private:
        const TSourceLineMap *FMap;
        std::size_t FPos = 0;        // the last lookup
        std::size_t FLine = 0;       // its work line
        std::size_t FLineStart = 0;  // where that work line starts
        std::size_t FShifts = 0;     // shifts at or before FLine
        std::size_t FJoins = 0;      // joins at or before FPos
    };

private:
    static constexpr std::size_t kCheckpointEvery = 256;

    struct TShift {
        int32_t Line;    // work line from which on
        int32_t Source;  // its source line; the next lines follow one by one
    };
    struct TJoin {
        std::size_t Pos;
        int32_t Line;
    };
    struct TPlace {
        std::size_t Line;       // work line
        std::size_t LineStart;  // its first position
    };

    // The work line of pos and where it starts, counted from the nearest checkpoint.
    TPlace PlaceOf(std::size_t pos) const;
    // Counts the line breaks of the text in [from, to) into place.
    void Advance(TPlace &place, std::size_t from, std::size_t to) const;
    std::size_t ShiftsUpTo(std::size_t line) const;
    std::size_t JoinsUpTo(std::size_t pos) const;
    // The answer for work line place with shifts [0, shifts) and joins [0, joins) before it.
    int32_t Resolve(const TPlace &place, std::size_t shifts, std::size_t joins) const;

    const std::string *FText;
    std::size_t FLineCount = 0;
    int32_t FLastSource = -1;
    std::vector<std::size_t> FCheckpoints;  // start of work line i * kCheckpointEvery
    std::vector<TShift> FShifts;
    std::vector<TJoin> FJoins;
};
