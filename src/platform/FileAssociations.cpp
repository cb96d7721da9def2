/*
 * Applies the ticks of the association list through one TFileType, one extension at a time, with
 * the desktop's update bracket around the whole pass.
 */
#include "FileAssociations.h"

#include "FileType.h"
#include "XdgAssociations.h"

std::string AssociationTypeName(std::string_view extension) {
    return "KREL-Edit " + std::string(extension) + "-file";
}

namespace {

TFileResult ApplyEach(TFileType &fileType, TAssociationList &list, const std::string &program) {
    fileType.UseDDE = false;
    fileType.OpenWith = program;
    fileType.IconFile = program;
    // TypeName is set before IsAssociated, because that check compares the extension's default
    // value with it. An extension that now names another program's type is left alone.
    for (std::size_t k = 0; k < kAssociationExtensions.size(); ++k) {
        const std::string_view extension = kAssociationExtensions[k];
        fileType.TypeName = AssociationTypeName(extension);
        TFileResult result;
        if (list.Ticked[k]) {
            fileType.SetFileExtension(extension);
            // sqs, at index 1 here, gets icon 2.
            fileType.IconIndex = static_cast<int>(k + 1);
            result = fileType.RegisterType();
        } else if (fileType.IsAssociated("." + std::string(extension))) {
            fileType.SetFileExtension(extension);
            result = fileType.UnregisterType();
        }
        // An extension that is neither ticked nor associated leaves result at its default success.
        if (!result)
            return result;
    }
    list.AssociationsChanged = false;
    return {};
}

}  // namespace

TFileResult ApplyAssociations(TFileType &fileType, TAssociationList &list, const std::string &program) {
    if (!list.AssociationsChanged)
        return {};
    // The desktop's databases are refreshed once for all five.
    TXdgAssociations *desktop = fileType.Desktop();
    if (desktop)
        desktop->BeginUpdate();
    TFileResult result = ApplyEach(fileType, list, program);
    // EndUpdate also runs after a failure, so the bracket opened above is always closed.
    if (desktop)
        desktop->EndUpdate();
    return result;
}
