#pragma once

#include <array>
#include <string>
#include <string_view>

#include "FileIO.h"

class TFileType;

// The five file types KREL-Edit opens, in the order of the association list;
// the type at position k (from 1) shows the program file's icon k.
inline constexpr std::array<std::string_view, 5> kAssociationExtensions = {"krel", "sqs", "sqm", "cpp", "ext"};

// The name of the program's own type key for an extension (no dot), for
// example "KREL-Edit sqs-file".
std::string AssociationTypeName(std::string_view extension);

// The ticks of the association list and whether they were changed since
// they were last applied.
struct TAssociationList {
    std::array<bool, kAssociationExtensions.size()> Ticked{};
    bool AssociationsChanged = false;
};

// Registers every ticked type with program as the program that opens it (and
// whose icons it shows); removes every unticked type whose extension still
// names the program's own type. Does nothing unless AssociationsChanged is
// set, and clears it when all went well. On a failure it stops, keeps the
// ticks and the flag, and gives the reason.
TFileResult ApplyAssociations(TFileType &fileType, TAssociationList &list, const std::string &program);
