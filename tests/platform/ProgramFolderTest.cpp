#include <filesystem>
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "Product.h"
#include "ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// The same program, run from a build folder (data and icons beside it), from
// an installed tree (data and icons in the prefix's share folder, wherever
// the tree was unpacked) and from a folder with neither.
TEST(ProgramFolderTest, FindsTheDataBesideTheProgramOrInItsInstalledFolder) {
    TTempDir dir;
    const fs::path build = dir.Path() / "build/bin";
    fs::create_directories(build / "icons/hicolor");
    WriteTestFile((build / "comref.xml").string(), "<ofpcommands/>");

    const fs::path installed = dir.Path() / "root/usr/bin";
    const fs::path data = (installed / ProductDataFromProgram).lexically_normal();
    fs::create_directories(installed);
    fs::create_directories(data);
    WriteTestFile((data / "comref.xml").string(), "<ofpcommands/>");

    const fs::path bare = dir.Path() / "bare/bin";
    fs::create_directories(bare);

    EXPECT_EQ(FindProgramFolder(build.string()), build.string());
    EXPECT_EQ(FindIconFolder(build.string()), (build / "icons/hicolor").string());

    EXPECT_EQ(FindProgramFolder(installed.string()), (dir.Path() / "root/usr/share/krel-edit").string());
    EXPECT_EQ(FindIconFolder(data.string()), (dir.Path() / "root/usr/share/icons/hicolor").string());

    EXPECT_EQ(FindProgramFolder(bare.string()), bare.string());
}

}  // namespace
