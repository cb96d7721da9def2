// Arbitrary bytes as a reference file: the XML reader and both loaders must
// neither crash nor leak, and the loaders' lists must stay in step.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../tests/support/SilentPrompt.h"
#include "CommandReference.h"
#include "ObjectReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    TSilentPrompt prompt;

    TComrefXML comref;
    comref.ReadText(text);
    comref.LoadCommands(prompt);
    if (comref.CommandNames().size() != static_cast<std::size_t>(comref.Count()))
        std::abort();
    for (int i = -1; i <= comref.Count(); ++i) {
        (void)comref.DisplayOf(i);
        (void)comref.DescriptionOf(i);
    }

    TObjRefXML objref;
    objref.ReadText(text);
    objref.LoadObjects(prompt);
    if (objref.NamesOfClasses(objref.ClassNames()).size() != objref.Objects().size())
        std::abort();
    for (const TOfpScriptObject &object : objref.Objects())
        if (!objref.DescriptionOf(object.Name))
            std::abort();
    return 0;
}
