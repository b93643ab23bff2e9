#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QSpacerItem>

namespace bp {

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
