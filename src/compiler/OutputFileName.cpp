/*
 * The folder ends at the last "/", and the first dot is searched only after it: "x.d/a.b.krel"
 * gives "x.d/a.sqs".
 */
#include "OutputFileName.h"

std::string OutputFileName(const std::string &sourcePath) {
    const std::size_t slash = sourcePath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = sourcePath.find('.', nameStart);
    return sourcePath.substr(0, dot == std::string::npos ? sourcePath.size() : dot) + ".sqs";
}
