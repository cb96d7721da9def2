#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "Editor.h"

class QPoint;
class QsciScintilla;

// TFindingMarks: what the check while typing found, shown on one editor: a
// squiggle under each line's text (red for errors, amber for warnings), the
// kind's glyph in the bookmark gutter, and the line's messages as a tooltip
// while the pointer rests on the line's text or on its glyph. The editor
// moves squiggles and glyphs with the text as it is edited; the tooltips go
// with the glyphs.
class TFindingMarks : public QObject {
    Q_OBJECT
public:
    // The two glyphs' marker numbers; the editor's other markers stay below.
    static constexpr int kErrorMarker = 23;
    static constexpr int kWarningMarker = 24;

    explicit TFindingMarks(QsciScintilla &editor);

    // Replaces the marks by findings; lines past the end are left out.
    void Show(const std::vector<TLineFinding> &findings);
    void Clear();
    // The squiggle's indicator for a kind of finding.
    int Indicator(uint8_t kind) const;
    // The messages of the glyphs on line (from 1) now, one a line; empty for none.
    QString TextOn(int line) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TMark {
        int Handle;  // of the glyph's marker
        QString Text;
    };

    // The line (from 1) whose text or glyph is at a point of the viewport; 0 for none.
    int LineAt(const QPoint &point) const;
    long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    QsciScintilla &FEditor;
    int FErrorIndicator;
    int FWarningIndicator;
    std::vector<TMark> FMarks;
};
