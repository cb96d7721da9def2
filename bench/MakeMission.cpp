// make_mission OUT BYTES: writes the generated mission file of at least BYTES
// bytes that the benchmarks open, so that other programs can open the same.

#include <cstdio>
#include <cstdlib>

#include "FileIO.h"
#include "SourceGenerator.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: make_mission OUT BYTES\n", stderr);
        return 2;
    }
    if (const TFileResult written = WriteFileAtomic(argv[1], GenerateMissionText(std::strtoull(argv[2], nullptr, 10)));
        !written) {
        std::fprintf(stderr, "make_mission: %s: %s\n", argv[1], written.Error.c_str());
        return 1;
    }
    return 0;
}
