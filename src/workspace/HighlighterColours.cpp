/*
 * Loads and saves the script highlighter's styles, one registry subkey per style. Each
 * single-style step remembers the open key's path, steps into the style's subkey, and reopens the
 * remembered path afterwards. This lets the loops in LoadColours and SaveColours call it once per
 * attribute while the settings key stays open between calls.
 */
#include "HighlighterColours.h"

#include "BetterRegistry.h"
#include "SynHighlighterSQS.h"

bool LoadStyle(TSynHighlighterAttributes &attribute, TBetterRegistry &registry) {
    // The leading backslash makes the later reopen absolute rather than relative to the style's
    // subkey.
    const std::string settingsKey = "\\" + registry.CurrentPath();
    if (!registry.OpenKeyReadOnly(attribute.Name()))
        return false;
    int32_t value = 0;
    if (registry.ReadInteger("Background", value))
        attribute.SetBackground(static_cast<TColor>(value));
    if (registry.ReadInteger("Foreground", value))
        attribute.SetForeground(static_cast<TColor>(value));
    // Bits outside fsAll are dropped before the value becomes a style.
    if (registry.ReadInteger("Style", value))
        attribute.SetStyle(static_cast<TFontStyles>(value & fsAll));
    registry.OpenKeyReadOnly(settingsKey);
    return true;
}

bool SaveStyle(const TSynHighlighterAttributes &attribute, TBetterRegistry &registry) {
    const std::string settingsKey = "\\" + registry.CurrentPath();
    if (!registry.OpenKey(attribute.Name(), true))
        return false;
    registry.WriteInteger("Background", static_cast<int32_t>(attribute.Background()));
    registry.WriteInteger("Foreground", static_cast<int32_t>(attribute.Foreground()));
    registry.WriteInteger("Style", attribute.Style());
    registry.OpenKey(settingsKey, false);
    return true;
}

void LoadColours(TSynSQSSyn &highlighter, TBetterRegistry &registry) {
    for (TSynHighlighterAttributes *attribute : highlighter.Attributes())
        LoadStyle(*attribute, registry);
}

void SaveColours(const TSynSQSSyn &highlighter, TBetterRegistry &registry) {
    for (const TSynHighlighterAttributes *attribute : highlighter.Attributes())
        SaveStyle(*attribute, registry);
}
