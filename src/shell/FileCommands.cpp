#include "shell/FileCommands.h"

#include "platform/CodePage.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "shell/BrannowPordune.h"
#include "shell/EditorBox.h"
#include "shell/Texts.h"

#include <utility>

namespace bp {

namespace {

const QString kNothingToSave = QStringLiteral("Nothing to Save");
const QString kUnsavedQuestion = QStringLiteral("You have not saved your work. Save?");
const QString kUnsavedTitle = QStringLiteral("Error Message");

QString readFailure(const QString &name, const QString &reason)
{
    return QStringLiteral("Could not open the file \"%1\".\n\n%2").arg(name, reason);
}

QString writeFailure(const QString &name, const QString &reason)
{
    return QStringLiteral("Could not save the file \"%1\".\n\n%2").arg(name, reason);
}

// Names the character at offset (a whole surrogate pair when it is one) and its line, counted
// from 1 by the CR LF line breaks before it.
QString unencodableReason(const QString &text, qsizetype offset)
{
    const QChar *chars = text.constData();
    qsizetype line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (chars[i] == QLatin1Char('\r') && i + 1 < text.size() && chars[i + 1] == QLatin1Char('\n'))
            ++line;
    }
    char32_t codePoint = chars[offset].unicode();
    QString glyph(chars[offset]);
    if (chars[offset].isHighSurrogate() && offset + 1 < text.size()
        && chars[offset + 1].isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(chars[offset], chars[offset + 1]);
        glyph.append(chars[offset + 1]);
    }
    QString name = QStringLiteral("U+%1").arg(uint(codePoint), 4, 16, QLatin1Char('0')).toUpper();
    if (QChar::isPrint(codePoint))
        name += QStringLiteral(" \"%1\"").arg(glyph);
    return QStringLiteral("The character %1 on line %2 has no place in the Windows-1252 code page. "
                          "Nothing was written.")
        .arg(name)
        .arg(line);
}

void showFailure(BrannowPordune &frame, const QString &message)
{
    frame.messageBox(message, StyleExclamation);
}

// The file dialog steps: the document filter with its first entry, then the dialog; returns
// the name it yields, empty when the user chose none.
QString askFileName(BrannowPordune &frame, int action)
{
    CommonDialog &dialog = frame.CommonDialog1();
    dialog.Filter = texts::documentFilter;
    dialog.FilterIndex = 1;
    dialog.setAction(action);
    return dialog.FileName;
}

// Open and Load. The editor box, caption and Saved change only once the whole file has been
// read and decoded.
void readSteps(BrannowPordune &frame)
{
    const QString name = askFileName(frame, CommonDialog::ShowOpen);
    if (name.isEmpty())
        return;
    ReadResult file = frame.platform().readFile(name);
    if (!file.ok()) {
        showFailure(frame, readFailure(name, file.error));
        return;
    }
    QString text = decodeCodePage(file.bytes);
    file.bytes = QByteArray();
    frame.MainWin()->setText(std::move(text));
    frame.setDocumentCaption(texts::fileCaption(name));
    frame.setSaved(0);
}

enum class WriteOutcome { Written, NoName, Failed };

// Save File As, Save and the Yes of Exit: the whole text and one line break.
WriteOutcome writeSteps(BrannowPordune &frame)
{
    const QString name = askFileName(frame, CommonDialog::ShowSave);
    if (name.isEmpty())
        return WriteOutcome::NoName;
    // The bytes take the place of the text's characters: a large document is held once.
    QString text = frame.MainWin()->text();
    qsizetype bad = -1;
    const QByteArray bytes = encodeCodePageInPlace(text, texts::lineBreak.toLatin1(), &bad);
    if (bytes.isNull()) {
        showFailure(frame, writeFailure(name, unencodableReason(frame.MainWin()->text(), bad)));
        return WriteOutcome::Failed;
    }
    const FileResult written = frame.platform().writeFile(name, bytes);
    if (!written.ok()) {
        showFailure(frame, writeFailure(name, written.error));
        return WriteOutcome::Failed;
    }
    frame.setDocumentCaption(texts::fileCaption(name));
    frame.setSaved(1);
    return WriteOutcome::Written;
}

void saveFileAs(BrannowPordune &frame)
{
    if (frame.MainWin()->isEmpty()) {
        frame.messageBox(kNothingToSave, StyleExclamation);
        frame.resetEmptyDocument();
        return;
    }
    writeSteps(frame);
}

void save(BrannowPordune &frame)
{
    EditorBox *box = frame.MainWin();
    if (box->isEmpty()) {
        frame.messageBox(kNothingToSave, StyleExclamation);
        box = frame.MainWin();
        box->setText(QString());
        box->insert(texts::shortPageTemplate);
        frame.focusEditor();
        frame.setDocumentCaption(texts::untitledCaption);
        return;
    }
    writeSteps(frame);
}

// Ends the program, after the unsaved-work question when Saved is 0 and there is text. Only
// No and a completed save end it: Cancel, Esc, the question's close box, a Save dialog that
// yields no name and a failed write all return to the editor with the work kept.
void exitApp(BrannowPordune &frame)
{
    if (frame.Saved() == 0 && !frame.MainWin()->isEmpty()) {
        const int answer = frame.messageBox(kUnsavedQuestion, StyleYesNoCancel, kUnsavedTitle);
        if (answer == AnswerYes) {
            if (writeSteps(frame) != WriteOutcome::Written)
                return;
        } else if (answer != AnswerNo) {
            return;
        }
    }
    frame.platform().endProgram();
}

} // namespace

void registerFileCommands(BrannowPordune &frame)
{
    CommandRegistry &commands = frame.commands();
    BrannowPordune *f = &frame;
    commands.bind(QStringLiteral("Open_File"), [f] { readSteps(*f); });
    commands.bind(QStringLiteral("load"), [f] { readSteps(*f); });
    commands.bind(QStringLiteral("Save_File_As"), [f] { saveFileAs(*f); });
    commands.bind(QStringLiteral("save"), [f] { save(*f); });
    commands.bind(QStringLiteral("Exit_App"), [f] { exitApp(*f); });
}

} // namespace bp
