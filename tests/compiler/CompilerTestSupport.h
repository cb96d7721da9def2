#pragma once

#include <string>
#include <string_view>

#include "KRELCompiler.h"

// Sources and expected outputs are written with "\n" breaks; the compiler's
// output text has CR LF after every line.
inline std::string WithCrLf(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// The output after the two header lines, each line followed by CR LF.
inline std::string Body(const TKRELCompiler &compiler) {
    std::string result;
    for (std::size_t i = 2; i < compiler.Compiled().Count(); ++i)
        result.append(compiler.Compiled()[i]).append("\r\n");
    return result;
}
