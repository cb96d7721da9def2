/*
 * Keeps the most recent file paths, newest first and capped at FCount, and mirrors them into a
 * menu of FCount entries. RebuildMenu recreates the entries whenever the count or the menu
 * changes. RefreshMenu only rewrites their captions from FPaths, showing each path's file name.
 * The list persists as one string value in the registry, one path per line.
 */
#include "RecentFiles.h"

#include <algorithm>

#include "BetterRegistry.h"
#include "LineList.h"
#include "RegistryStore.h"

TRescentFilelist::TRescentFilelist(TRecentFilesMenu *menu) : FMenu(menu) { RebuildMenu(); }

TRescentFilelist::~TRescentFilelist() {
    if (FMenu)
        FMenu->RemoveEntries();
}

void TRescentFilelist::SetRescentCount(int count) {
    // A negative count is taken as zero, which leaves no menu entries; AddFile then keeps no
    // paths.
    FCount = std::max(0, count);
    RebuildMenu();
}

void TRescentFilelist::SetMenu(TRecentFilesMenu *menu) {
    if (FMenu)
        FMenu->RemoveEntries();
    FMenu = menu;
    RebuildMenu();
}

void TRescentFilelist::AddFile(std::string_view path) {
    if (path.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return;
    // A path already listed, compared without case, is neither added again nor moved to the top.
    if (std::any_of(FPaths.begin(), FPaths.end(), [&](const std::string &p) { return SameNameNoCase(p, path); }))
        return;
    FPaths.insert(FPaths.begin(), std::string(path));
    if (FPaths.size() > static_cast<std::size_t>(FCount))
        FPaths.resize(static_cast<std::size_t>(FCount));
    RefreshMenu();
}

void TRescentFilelist::RebuildMenu() {
    FEntries = 0;
    if (!FMenu)
        return;
    FMenu->RemoveEntries();
    for (; FEntries < FCount; ++FEntries)
        FMenu->AddEntry(FEntries);
    RefreshMenu();
}

void TRescentFilelist::RefreshMenu() {
    if (!FMenu)
        return;
    for (int k = 0; k < FEntries; ++k) {
        if (static_cast<std::size_t>(k) < FPaths.size()) {
            const std::string &path = FPaths[static_cast<std::size_t>(k)];
            const std::size_t slash = path.find_last_of("/\\");
            // Both slash kinds split the path, so "dir\a.krel" shows as "a.krel".
            FMenu->SetEntry(k, slash == std::string::npos ? path : path.substr(slash + 1), true, true);
        } else {
            FMenu->SetEntry(k, "Bug", false, true);
        }
    }
    if (FPaths.empty() && FEntries > 0)
        FMenu->SetEntry(0, "<rescent files>", true, false);
}

void TRescentFilelist::ItemClicked(int tag) {
    if (tag < 0 || static_cast<std::size_t>(tag) >= FPaths.size())
        return;
    // The path is copied because the handler may change FPaths and invalidate a reference into it.
    const std::string path = FPaths[static_cast<std::size_t>(tag)];
    bool accept = true;
    // A handler can set accept to false to leave the list untouched.
    if (OnFileSelected)
        OnFileSelected(path, accept);
    if (!accept)
        return;
    // The handler may have changed the list; move the path wherever it now is.
    std::erase(FPaths, path);
    FPaths.insert(FPaths.begin(), path);
    RefreshMenu();
}

void TRescentFilelist::LoadFromRegistry(TBetterRegistry *registry, std::string_view name) {
    std::string text;
    FPaths.clear();
    if (registry && registry->ReadString(name, text))
        FPaths = TLineList::FromText(text).ToVector();
    RefreshMenu();
}

void TRescentFilelist::SaveToRegistry(TBetterRegistry *registry, std::string_view name) const {
    if (!registry)
        return;
    TLineList list;
    for (const std::string &path : FPaths)
        list.Add(path);
    registry->WriteString(name, list.Text());
}
