#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Maps positions of the comment-free work text back to 0-based source lines.
// Removing a block comment joins the text before "/*" and after "*/" into one
// line, so a line of the work text may span several source lines; the map
// records where each work line starts and where such a join moves on to a
// later source line. Built in one pass while comments are removed; lookups
// are binary searches, so reporting any number of diagnostics stays linear.
class TSourceLineMap {
public:
    void Clear();
    // Room for the lines of a work text made from sourceLines lines.
    void Reserve(std::size_t sourceLines);
    // A line of the work text starts at position pos and comes from sourceLine.
    void StartLine(std::size_t pos, int32_t sourceLine);
    // From position pos on, the current work line continues with sourceLine.
    void Join(std::size_t pos, int32_t sourceLine);

    // The source line of work text position pos; positions past the end give
    // the line of the last character, and an empty map gives 0.
    int32_t LineOfPosition(std::size_t pos) const;
    // The source line where line k (0-based) of the work text begins; -1 when
    // the work text has fewer lines.
    int32_t LineOfStrippedLine(std::size_t k) const;

private:
    struct TJoin {
        std::size_t Pos;
        int32_t Line;
    };
    std::vector<std::size_t> FLineStarts;
    std::vector<int32_t> FLineSources;
    std::vector<TJoin> FJoins;
};
