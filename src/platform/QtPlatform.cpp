#include "platform/QtPlatform.h"

#include "platform/TextFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSpacerItem>

namespace bp {

ReadResult Platform::readFile(const QString &path)
{
    return readWholeFile(path);
}

QString Platform::writeFile(const QString &path, const QByteArray &bytes)
{
    return replaceFileContent(path, bytes);
}

QtCommonDialog::QtCommonDialog()
{
    // Qt's file dialog reads and writes the folder it was last in, and its history, in the user's
    // Qt settings file (~/.config/QtProject.conf). The program keeps no settings, so that file
    // lives where none can be made. Windows keeps Qt's settings in the registry instead, which
    // this leaves alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

QString QtCommonDialog::run(int action)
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

    QFileDialog dialog(m_parent);
    if (action == ShowSave) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setWindowTitle(QFileDialog::tr("Save As"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setWindowTitle(QFileDialog::tr("Open"));
    }
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        const int index = qBound(1, FilterIndex, int(nameFilters.size()));
        dialog.selectNameFilter(nameFilters.at(index - 1));
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

namespace {

// A box is as wide as its text and buttons need, so a short text leaves the window manager too
// little room for the title (openbox cut "BrannowPordune" to "Bra... une"). Title bars draw the
// title in a bold face, with an icon and up to three buttons beside it, each about a line and a
// half of the font wide.
int execShowingTitle(QMessageBox &box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height();
    auto *spacer = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A row of its own across the whole box, so that it widens the box and no column.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else
        box.layout()->addItem(spacer);
    return box.exec();
}

} // namespace

int QtPlatform::messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (style) {
    case StyleYesNoCancel: {
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        const int chosen = execShowingTitle(box);
        if (chosen == QMessageBox::Yes)
            return AnswerYes;
        if (chosen == QMessageBox::No)
            return AnswerNo;
        return AnswerCancel;
    }
    case StyleExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case StyleInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    execShowingTitle(box);
    return AnswerOk;
}

QString QtPlatform::clipboardText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return QString();
    return data->text();
}

void QtPlatform::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

void QtPlatform::endProgram()
{
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

} // namespace bp
