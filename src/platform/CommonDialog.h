#pragma once

#include <QString>

class QWidget;

namespace bp {

// The one file dialog of the program. Commands set Filter and FilterIndex, call setAction(),
// then read FileName. Filter is "desc|pattern|desc|pattern|..."; FilterIndex counts from 1.
class CommonDialog
{
public:
    enum ActionKind { ShowOpen = 1, ShowSave = 2 };

    virtual ~CommonDialog() = default;

    QString Filter;
    int FilterIndex = 0;
    QString FileName;

    // Shows the Open (1) or Save (2) dialog modally; FileName then holds the chosen full path,
    // or is empty when the user cancelled.
    void setAction(int action) { FileName = run(action); }

    struct FilterEntry {
        QString description;
        QString pattern;
    };
    static QList<FilterEntry> parseFilter(const QString &filter);

protected:
    virtual QString run(int action) = 0;
};

} // namespace bp
