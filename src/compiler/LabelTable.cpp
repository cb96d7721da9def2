/*
 * A case-insensitive open-addressing table of label names with linear probing. Add and Find both
 * go through SlotOf, which walks from the slot picked by the low hash bits until it meets an empty
 * slot or a name of the same letters. The upper 32 hash bits kept in each slot skip most unequal
 * names without reading FNames. Add calls Grow before inserting, so an empty slot always exists
 * and every probe stops.
 */
#include "LabelTable.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<TLabelTable::TEntry> TLabelTable::Add(std::string_view name, int32_t line) {
    // Grows before the table would pass half full. The first Add makes 32 slots, and the 17th
    // entry (2 × 17 > 32) doubles them to 64.
    if (2 * (FEntries.size() + 1) > FSlots.size())
        Grow();
    const uint64_t hash = Hash(name);
    const std::size_t slot = SlotOf(name, hash);
    // A name with the same letters keeps its first spelling and line, and the new one is not
    // stored.
    if (FSlots[slot].Index != 0)
        return EntryOf(FEntries[FSlots[slot].Index - 1]);
    FEntries.push_back({FNames.size(), static_cast<uint32_t>(name.size()), line, hash});
    FNames.append(name);
    FSlots[slot] = {static_cast<uint32_t>(FEntries.size()), static_cast<uint32_t>(hash >> 32)};
    return std::nullopt;
}

std::optional<TLabelTable::TEntry> TLabelTable::Find(std::string_view name) const {
    // Before any Add there are no slots, and SlotOf needs a non-empty power-of-two table.
    if (FSlots.empty())
        return std::nullopt;
    const std::size_t slot = SlotOf(name, Hash(name));
    if (FSlots[slot].Index == 0)
        return std::nullopt;
    return EntryOf(FEntries[FSlots[slot].Index - 1]);
}

// FNV-1a over the lower-case letters, then mixed so that names that differ
// only in their last digits still spread over the low bits that pick a slot.
uint64_t TLabelTable::Hash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

std::size_t TLabelTable::SlotOf(std::string_view name, uint64_t hash) const {
    const std::size_t mask = FSlots.size() - 1;
    const auto check = static_cast<uint32_t>(hash >> 32);
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        const TSlot &probe = FSlots[slot];
        if (probe.Index == 0 || (probe.Check == check && SameLetters(FEntries[probe.Index - 1], name)))
            return slot;
    }
}

bool TLabelTable::SameLetters(const TStored &stored, std::string_view name) const {
    if (stored.Size != name.size())
        return false;
    const char *spelling = FNames.data() + stored.Offset;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Lower(spelling[i]) != Lower(name[i]))
            return false;
    return true;
}

TLabelTable::TEntry TLabelTable::EntryOf(const TStored &stored) const {
    return {std::string_view(FNames).substr(stored.Offset, stored.Size), stored.Line};
}

// Keeps the table at most half full, so a probe ends after a step or two.
void TLabelTable::Grow() {
    std::vector<TSlot> old(FSlots.empty() ? 32 : 2 * FSlots.size(), TSlot{0, 0});
    old.swap(FSlots);
    const std::size_t mask = FSlots.size() - 1;
    for (const TSlot &moved : old) {
        if (moved.Index == 0)
            continue;
        // Entries are reinserted from their stored hashes without comparing names, because the
        // stored names are already distinct.
        std::size_t slot = static_cast<std::size_t>(FEntries[moved.Index - 1].Hash) & mask;
        while (FSlots[slot].Index != 0)
            slot = (slot + 1) & mask;
        FSlots[slot] = moved;
    }
}
