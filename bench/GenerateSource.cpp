// generate_source LINES FILE   writes a generated KREL source of about LINES
//                              lines, for measuring krelc on it (scripts/bench-compiler)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FileIO.h"
#include "SourceGenerator.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fputs("usage: generate_source LINES FILE\n", stderr);
        return 2;
    }
    const TFileResult written = WriteFileAtomic(argv[2], GenerateKRELSource(std::strtoull(argv[1], nullptr, 10)));
    if (!written)
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], written.Error.c_str());
    return written ? 0 : 1;
}
