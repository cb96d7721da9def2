// compiler_measure generate LINES FILE   writes a generated KREL source
// compiler_measure compile FILE          reads, splits and compiles FILE as krelc does,
//                                        printing the best of three times and the peak memory

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/resource.h>

#include "FileIO.h"
#include "KRELCompiler.h"
#include "SourceGenerator.h"

// Mode comes from argv[1], and the argument count must match it exactly; anything else prints the
// usage and returns 2, while a failure to write, read or compile returns 1.
int main(int argc, char **argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4) {
        // A LINES that strtoull cannot read becomes 0, and GenerateKRELSource(0) yields an empty
        // text.
        const TFileResult written = WriteFileAtomic(argv[3], GenerateKRELSource(std::strtoull(argv[2], nullptr, 10)));
        if (!written)
            std::fprintf(stderr, "cannot write %s: %s\n", argv[3], written.Error.c_str());
        return written ? 0 : 1;
    }
    if (mode == "compile" && argc == 3) {
        // Seconds; any real run is shorter, so the first run always replaces it.
        double best = 1e9;
        std::size_t bytes = 0;
        for (int run = 0; run < 3; ++run) {
            // Each run times reading, splitting and compiling together, with a fresh compiler each
            // time.
            const auto start = std::chrono::steady_clock::now();
            std::string text;
            if (!ReadFileBytes(argv[2], text)) {
                std::fprintf(stderr, "cannot read %s\n", argv[2]);
                return 1;
            }
            bytes = text.size();
            TKRELCompiler compiler;
            TLineList lines = TLineList::FromText(text);
            // Frees the raw text's buffer before compiling, so the peak reported below counts the
            // line list without the file's bytes held beside it.
            std::string().swap(text);
            if (!compiler.Compile(std::move(lines))) {
                std::fprintf(stderr, "%s did not compile\n", argv[2]);
                return 1;
            }
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        // ru_maxrss is the peak over the whole process, with all three runs included.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("bytes=%zu seconds=%.4f peak_kib=%ld\n", bytes, best, usage.ru_maxrss);
        return 0;
    }
    std::fputs("usage: compiler_measure generate LINES FILE | compile FILE\n", stderr);
    return 2;
}
