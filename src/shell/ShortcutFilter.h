#pragma once

#include <QObject>
#include <QSet>

class QKeySequence;

namespace bp {

// The frame's shortcuts win over the focused control: a text widget claims keys such as
// Ctrl+A or Ctrl+V through ShortcutOverride, and this application-wide filter declines that
// claim for exactly the frame's key sequences.
class ShortcutFilter : public QObject
{
    Q_OBJECT

public:
    explicit ShortcutFilter(QObject *parent = nullptr);
    ~ShortcutFilter() override;

    void addSequence(const QKeySequence &sequence);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<int> m_keys;
};

} // namespace bp
