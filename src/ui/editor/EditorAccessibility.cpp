/*
 * Registers, once only, two things. One is a factory that gives editors a plain editable-text
 * accessible while no assistive tool listens. The other is an observer that records activation in
 * gToolListens and, when it turns on, drops the plain accessibles already created.
 */
#include "EditorAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "ScintillaEditor.h"

namespace {

bool gToolListens = false;  // as the platform last told its activation observers

QAccessibleInterface *PlainEditorAccessible(const QString &className, QObject *object) {
    // Returning null leaves the query to other factories; only the exact TScintillaEditor class
    // name matches.
    if (gToolListens || className != QLatin1String(TScintillaEditor::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

class TActivationObserver : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        gToolListens = active;
        if (!active)
            return;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (!qobject_cast<TScintillaEditor *>(widget))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            // The plain accessible has no text interface, which tells it apart from the control's
            // full one.
            if (accessible && !accessible->textInterface())
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
        }
    }
};

}  // namespace

bool AssistiveToolListens() { return gToolListens; }

void InstallEditorAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    gToolListens = QAccessible::isActive();
    QAccessible::installFactory(PlainEditorAccessible);
    static TActivationObserver observer;
    QAccessible::installActivationObserver(&observer);
}
