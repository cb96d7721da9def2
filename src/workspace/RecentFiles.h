#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TBetterRegistry;

// The menu entries of the recent-files list, as the window provides them.
class TRecentFilesMenu {
public:
    virtual ~TRecentFilesMenu() = default;
    virtual void RemoveEntries() = 0;
    // Appends entry number tag (0, 1, …); clicking it calls ItemClicked(tag).
    virtual void AddEntry(int tag) = 0;
    virtual void SetEntry(int tag, const std::string &caption, bool visible, bool enabled) = 0;
};

// The recently opened files, most recent first, at most RescentCount of them.
class TRescentFilelist {
public:
    explicit TRescentFilelist(TRecentFilesMenu *menu = nullptr);
    ~TRescentFilelist();

    int RescentCount() const { return FCount; }
    void SetRescentCount(int count);
    void SetMenu(TRecentFilesMenu *menu);
    const std::vector<std::string> &Paths() const { return FPaths; }

    // Called with the chosen path; accept may be cleared to keep the order.
    std::function<void(const std::string &path, bool &accept)> OnFileSelected;

    // A blank path, or one the list holds in any letter case, changes nothing.
    void AddFile(std::string_view path);
    void RebuildMenu();
    void RefreshMenu();
    void ItemClicked(int tag);
    // The registry must be open on the right key; without one loading empties
    // the list and saving does nothing.
    void LoadFromRegistry(TBetterRegistry *registry, std::string_view name);
    void SaveToRegistry(TBetterRegistry *registry, std::string_view name) const;

private:
    std::vector<std::string> FPaths;
    TRecentFilesMenu *FMenu;
    int FCount = 5;
    int FEntries = 0;
};
