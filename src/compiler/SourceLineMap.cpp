#include "SourceLineMap.h"

#include <algorithm>

void TSourceLineMap::Clear() {
    FLineStarts.clear();
    FLineSources.clear();
    FJoins.clear();
}

void TSourceLineMap::Reserve(std::size_t sourceLines) {
    FLineStarts.reserve(sourceLines);
    FLineSources.reserve(sourceLines);
}

void TSourceLineMap::StartLine(std::size_t pos, int32_t sourceLine) {
    FLineStarts.push_back(pos);
    FLineSources.push_back(sourceLine);
}

void TSourceLineMap::Join(std::size_t pos, int32_t sourceLine) { FJoins.push_back({pos, sourceLine}); }

int32_t TSourceLineMap::LineOfPosition(std::size_t pos) const {
    if (FLineStarts.empty())
        return 0;
    const auto after = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), pos);
    const std::size_t k = static_cast<std::size_t>(after - FLineStarts.begin()) - (after == FLineStarts.begin() ? 0 : 1);
    const auto join = std::upper_bound(FJoins.begin(), FJoins.end(), pos,
                                       [](std::size_t p, const TJoin &j) { return p < j.Pos; });
    if (join != FJoins.begin() && std::prev(join)->Pos >= FLineStarts[k])
        return std::prev(join)->Line;
    return FLineSources[k];
}

int32_t TSourceLineMap::LineOfStrippedLine(std::size_t k) const {
    return k < FLineSources.size() ? FLineSources[k] : -1;
}
