#include "platform/QtCommonDialog.h"

#include <QFileDialog>
#include <QSettings>

namespace bp {

QtCommonDialog::QtCommonDialog()
{
    // Qt's file dialog reads and writes the folder it was last in, and its history, in the user's
    // Qt settings file (~/.config/QtProject.conf). The program keeps no settings, so that file
    // lives where none can be made. Windows keeps Qt's settings in the registry instead, which
    // this leaves alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::unique_ptr<QFileDialog> QtCommonDialog::createFileDialog(Action action)
{
    QStringList nameFilters;
    for (const FilterEntry &entry : parseFilter(Filter)) {
        // Qt reads the patterns from the description's trailing parentheses; add them when
        // the description does not already end with its own pattern.
        const QString suffix = QLatin1Char('(') + entry.pattern + QLatin1Char(')');
        nameFilters.append(entry.description.endsWith(suffix)
                               ? entry.description
                               : entry.description + QLatin1Char(' ') + suffix);
    }

    auto dialog = std::make_unique<QFileDialog>(m_parent);
    dialog->setIconProvider(&m_iconProvider);
    if (action == ShowSave) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setWindowTitle(QFileDialog::tr("Save As"));
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setWindowTitle(QFileDialog::tr("Open"));
    }
    if (!nameFilters.isEmpty()) {
        dialog->setNameFilters(nameFilters);
        const int index = qBound(1, FilterIndex, int(nameFilters.size()));
        dialog->selectNameFilter(nameFilters.at(index - 1));
    }
    return dialog;
}

QString QtCommonDialog::run(Action action)
{
    const std::unique_ptr<QFileDialog> dialog = createFileDialog(action);
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace bp
