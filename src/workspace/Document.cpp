/*
 * Tells a document's type from the extension of its path, compared exactly; any extension not
 * listed here is text.
 */
#include "Document.h"

TDocumentType DocumentTypeOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.rfind('.');
    // A dot only in a folder name, as in "dir.krel/notes", gives text.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return dtText;
    const std::string_view extension = path.substr(dot);
    if (extension == ".krel")
        return dtKREL;
    if (extension == ".sqs")
        return dtSQS;
    if (extension == ".sqm")
        return dtSQM;
    if (extension == ".cpp")
        return dtCPP;
    if (extension == ".ext")
        return dtEXT;
    return dtText;
}
