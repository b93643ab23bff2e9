#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>

namespace bp {

MessageAnswer QtPlatform::messageBox(QWidget *parent, const QString &text, MessageStyle style,
                                     const QString &title)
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
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

} // namespace bp
