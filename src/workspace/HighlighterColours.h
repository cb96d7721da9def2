#pragma once

class TBetterRegistry;
class TSynHighlighterAttributes;
class TSynSQSSyn;

// The user's colours are the ten styles of the shared script highlighter,
// each in a subkey of the settings key named as the style, with the values
// "Background", "Foreground" and "Style" (bits 1 bold, 2 italic, 4
// underline, 8 strike-out). Both steps need the settings key open.

// Reads one style; a missing subkey or value leaves that part as it is.
// Afterwards the settings key is open again, read-only. False when the
// subkey does not exist.
bool LoadStyle(TSynHighlighterAttributes &attribute, TBetterRegistry &registry);
// Writes one style into its subkey, created when needed, then reopens the
// settings key. False when the subkey cannot be opened.
bool SaveStyle(const TSynHighlighterAttributes &attribute, TBetterRegistry &registry);

void LoadColours(TSynSQSSyn &highlighter, TBetterRegistry &registry);
void SaveColours(const TSynSQSSyn &highlighter, TBetterRegistry &registry);
