#pragma once

// KREL-Edit's own pictures: the icons of the commands, the options pages, the
// bookmarks, the program and its file types, and the logo. They are drawn as
// SVG in data/icons and compiled into the program, so it looks the same on
// every desktop.

#include <QIcon>
#include <QImage>
#include <string_view>

class QAbstractFileIconProvider;

// The icon called `name`: a command ("save", "find-next", "page-first"), an
// options page ("options-colors"), a bookmark ("bookmark-0" to "bookmark-9"),
// the program ("krel-edit") or a file type ("krel-edit-sqs", "file-text").
// The command icons are drawn on a 16-pixel grid and stay sharp at multiples
// of 16; the program and file-type icons have drawings of their own for 16
// and 32 pixels. An unknown name gives a null icon.
QIcon KrelIcon(std::string_view name);

enum TLogoTint { ltColour, ltGrey };

// The logo at its own size, 464 x 314 pixels, transparent outside its
// outline (a window can be shaped to it). The grey one has the same
// lightness and transparency as the coloured one, pixel for pixel.
QImage KrelLogo(TLogoTint tint);

// The pictures of files and folders in the file trees: the desktop's icon
// theme, and the style's own pictures where the desktop has none (a file
// model on its own would show no pictures at all then).
QAbstractFileIconProvider *FileTreeIcons();
