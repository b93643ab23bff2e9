/*
 * Watches events application-wide for as long as the filter object lives, matching key presses
 * against a set of integers that each join a key code with its modifier bits.
 */
#include "shell/ShortcutFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace bp {

namespace {

int combined(const QKeySequence &sequence)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return sequence[0].toCombined();
#else
    return sequence[0];
#endif
}

} // namespace

ShortcutFilter::ShortcutFilter(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ShortcutFilter::~ShortcutFilter()
{
    qApp->removeEventFilter(this);
}

void ShortcutFilter::addSequence(const QKeySequence &sequence)
{
    // Sequences of several strokes, and empty ones, are left out, since one key event can match
    // only one stroke.
    if (sequence.count() == 1)
        m_keys.insert(combined(sequence));
}

bool ShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Under a modal dialog the focused control keeps its claim, so Ctrl+V still reaches a text
    // field there.
    if (event->type() == QEvent::ShortcutOverride && !QApplication::activeModalWidget()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int modifiers = int(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier
                                                      | Qt::AltModifier | Qt::MetaModifier));
        if (m_keys.contains(modifiers | key->key())) {
            // Left ignored and withheld from the widget, the event lets Qt go on to shortcut
            // matching.
            key->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bp
