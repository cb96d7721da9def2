#pragma once

#include <string>

// The path of the compiled script for a KREL source: the source's folder, its
// file name up to (not including) the first ".", then ".sqs". "a.b.krel"
// gives "a.sqs" beside it.
std::string OutputFileName(const std::string &sourcePath);
