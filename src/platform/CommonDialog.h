#pragma once

#include <QString>

class QWidget;

namespace bp {

// The one file dialog of the program. Commands set Filter and FilterIndex, call showModal(),
// then read FileName. Filter is "desc|pattern|desc|pattern|..."; FilterIndex counts from 1.
class CommonDialog
{
public:
    enum Action { ShowOpen = 1, ShowSave = 2 };

    virtual ~CommonDialog() = default;

    QString Filter;
    int FilterIndex = 0;
    QString FileName;

    // Shows the Open or Save dialog modally; FileName then holds the chosen full path, or is
    // empty when the user cancelled.
    void showModal(Action action) { FileName = run(action); }

    struct FilterEntry {
        QString description;
        QString pattern;
    };
    static QList<FilterEntry> parseFilter(const QString &filter);

protected:
    // Shows the dialog; returns the chosen full path, or the empty name.
    virtual QString run(Action action) = 0;
};

} // namespace bp
