/*
 * Carries out the platform services with Qt calls. File reads and writes go to the TextFiles
 * helpers from the base class's own bodies, so a subclass that doesn't override them works on the
 * real disk. Both dialogs are built afresh for each call and run modally, so the caller waits for
 * the user's answer.
 */
#include "platform/QtPlatform.h"

#include "platform/TextFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>

namespace bp {

ReadResult Platform::readFile(const QString &path, qint64 maxBytes)
{
    return readWholeFile(path, maxBytes);
}

FileResult Platform::writeFile(const QString &path, const QByteArray &bytes)
{
    return replaceFileContent(path, bytes);
}

QString QtCommonDialog::run(int action)
{
    QStringList nameFilters;
    for (const FilterEntry &entry : parseFilter(Filter)) {
        // Qt reads the patterns from the description's trailing parentheses; add them when
        // the description does not already end with its own pattern.
        const QString suffix = QLatin1Char('(') + entry.pattern + QLatin1Char(')');
        // With the pattern *.txt, "Text" becomes "Text (*.txt)", while "Text (*.txt)" stays as it
        // is instead of showing the pattern twice.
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
        // FilterIndex counts from 1. With three filters, 0 selects the first and 9 the third; the
        // check for an empty list keeps the upper bound from dropping below 1.
        const int index = qBound(1, FilterIndex, int(nameFilters.size()));
        dialog.selectNameFilter(nameFilters.at(index - 1));
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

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
        // Esc and the close box count as Cancel, never as No.
        box.setEscapeButton(QMessageBox::Cancel);
        const int chosen = box.exec();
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
    // With one button there is nothing to tell apart: dismissing the box also gives AnswerOk.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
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
    // Windows get their close events first. exit(0) only tells the event loop to stop, so it
    // returns and the caller's remaining code still runs.
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

} // namespace bp
