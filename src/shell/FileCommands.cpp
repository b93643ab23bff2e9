#include "shell/FileCommands.h"

#include "platform/CodePage.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "shell/CommandHost.h"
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
        if (chars[i] == QChar::CarriageReturn && i + 1 < text.size() && chars[i + 1] == QChar::LineFeed)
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

void showFailure(CommandHost &host, const QString &message)
{
    host.messageBox(message, StyleExclamation);
}

// Shows the file dialog with the document filter, its first entry chosen; returns the name it
// yields, empty when the user chose none.
QString askFileName(CommandHost &host, CommonDialog::Action action)
{
    CommonDialog &dialog = host.CommonDialog1();
    dialog.Filter = texts::documentFilter;
    dialog.FilterIndex = 1;
    dialog.showModal(action);
    return dialog.FileName;
}

// New discards whatever the editor box held without a question; Saved keeps its value. The
// palette's New gives the editor box the focus, the menu's leaves it where it was.
void startNewPage(CommandHost &host, bool focusEditor)
{
    host.startPage(texts::pageTemplate);
    if (focusEditor)
        host.focusEditor();
}

// Open and Load. The editor box, caption and Saved change only once the whole file has been
// read and decoded.
void openFile(CommandHost &host)
{
    const QString name = askFileName(host, CommonDialog::ShowOpen);
    if (name.isEmpty())
        return;
    ReadResult file = host.platform().readFile(name);
    if (!file.ok()) {
        showFailure(host, readFailure(name, file.error));
        return;
    }
    QString text = decodeCodePage(file.bytes);
    file.bytes = QByteArray();
    host.MainWin()->setText(std::move(text));
    host.setDocumentCaption(texts::fileCaption(name));
    host.setSaved(0);
}

enum class WriteOutcome { Written, NoName, Failed };

// Save File As, Save and the Yes of Exit: asks for a name and writes the whole text and one
// line break to it.
WriteOutcome saveUnderChosenName(CommandHost &host)
{
    const QString name = askFileName(host, CommonDialog::ShowSave);
    if (name.isEmpty())
        return WriteOutcome::NoName;
    // The bytes take the place of the text's characters: a large document is held once.
    QString text = host.MainWin()->text();
    qsizetype bad = -1;
    const QByteArray bytes = encodeCodePageInPlace(text, texts::lineBreak.toLatin1(), &bad);
    if (bytes.isNull()) {
        showFailure(host, writeFailure(name, unencodableReason(host.MainWin()->text(), bad)));
        return WriteOutcome::Failed;
    }
    const QString reason = host.platform().writeFile(name, bytes);
    if (!reason.isEmpty()) {
        showFailure(host, writeFailure(name, reason));
        return WriteOutcome::Failed;
    }
    host.setDocumentCaption(texts::fileCaption(name));
    host.setSaved(1);
    return WriteOutcome::Written;
}

void saveFileAs(CommandHost &host)
{
    if (host.MainWin()->isEmpty()) {
        host.messageBox(kNothingToSave, StyleExclamation);
        host.resetEmptyDocument();
        return;
    }
    saveUnderChosenName(host);
}

void save(CommandHost &host)
{
    if (host.MainWin()->isEmpty()) {
        host.messageBox(kNothingToSave, StyleExclamation);
        host.startPage(texts::shortPageTemplate);
        host.focusEditor();
        return;
    }
    saveUnderChosenName(host);
}

// Ends the program, after the unsaved-work question when Saved is 0 and there is text. Only
// No and a completed save end it: Cancel, Esc, the question's close box, a Save dialog that
// yields no name and a failed write all return to the editor with the work kept.
void exitApp(CommandHost &host)
{
    if (host.Saved() == 0 && !host.MainWin()->isEmpty()) {
        const MessageAnswer answer = host.messageBox(kUnsavedQuestion, StyleYesNoCancel, kUnsavedTitle);
        if (answer == AnswerYes) {
            if (saveUnderChosenName(host) != WriteOutcome::Written)
                return;
        } else if (answer != AnswerNo) {
            return;
        }
    }
    host.platform().endProgram();
}

} // namespace

CommandBindings fileCommands(CommandHost &host)
{
    CommandHost *h = &host;
    return {
        {"mnNew", [h] { startNewPage(*h, false); }},
        {"new", [h] { startNewPage(*h, true); }},
        {"Open_File", [h] { openFile(*h); }},
        {"load", [h] { openFile(*h); }},
        {"Save_File_As", [h] { saveFileAs(*h); }},
        {"save", [h] { save(*h); }},
        {"Exit_App", [h] { exitApp(*h); }},
    };
}

} // namespace bp
