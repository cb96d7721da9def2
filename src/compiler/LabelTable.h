#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Label names compared without regard to letter case (ASCII letters, as the
// game compares them), each kept with the spelling and line it was first
// added with. The names share one buffer and the table holds small indices,
// so a script with hundreds of thousands of labels costs a few allocations
// and lookups touch little memory.
class TLabelTable {
public:
    struct TEntry {
        std::string_view Spelling;  // valid until the next Add
        int32_t Line;
    };

    // Adds name from line; when a name of the same letters is there already,
    // adds nothing and gives that one.
    std::optional<TEntry> Add(std::string_view name, int32_t line);
    std::optional<TEntry> Find(std::string_view name) const;

private:
    struct TStored {
        std::size_t Offset;  // of the spelling in FNames
        uint32_t Size;
        int32_t Line;
        uint64_t Hash;
    };
    // A slot: 1 + index into FEntries (0: empty), and the upper half of the
    // name's hash, so a probe rarely has to look at a name that differs.
    struct TSlot {
        uint32_t Index;
        uint32_t Check;
    };

    static uint64_t Hash(std::string_view name);
    // The slot that holds name, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view name, uint64_t hash) const;
    bool SameLetters(const TStored &stored, std::string_view name) const;
    TEntry EntryOf(const TStored &stored) const;
    void Grow();

    std::string FNames;
    std::vector<TStored> FEntries;
    std::vector<TSlot> FSlots;
};
