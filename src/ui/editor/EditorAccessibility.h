#pragma once

// The editor control's own accessible counts the characters from the start
// of the text up to the caret on every screen update, whether or not an
// assistive tool listens: with the caret near the end of a 50 MB file every
// caret move cost a quarter of a second. While accessibility is inactive the
// editors get a plain accessible instead; when it becomes active those are
// dropped, so the next query creates the control's full one. Safe to call
// more than once.
void InstallEditorAccessibility();

// Whether an assistive tool listens, as the platform last said.
bool AssistiveToolListens();
