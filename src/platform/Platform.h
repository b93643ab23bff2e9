#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace bp {

class CommonDialog;

// Message box styles and answers, numbered as the program has always numbered them.
enum MessageStyle { StyleYesNoCancel = 3, StyleExclamation = 48, StyleInformation = 64 };
enum MessageAnswer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// What a file read or write gives back: success, or the reason it failed, a sentence for the user.
struct [[nodiscard]] FileResult {
    QString error; // null on success
    bool ok() const { return error.isNull(); }
    static FileResult failure(const QString &reason) { return FileResult{reason}; }
};

// A read's result: on success, the file's whole content.
struct [[nodiscard]] ReadResult : FileResult {
    QByteArray bytes;
};

// Every service the program takes from its platform. The frame window receives one at
// construction; tests pass a scripted stand-in.
class Platform
{
public:
    virtual ~Platform() = default;

    // Tells the platform which window its dialogs belong to.
    virtual void attach(QWidget *frame) { Q_UNUSED(frame); }

    virtual CommonDialog &commonDialog() = 0;

    // Shows a modal message box; returns the answer chosen (AnswerCancel for Esc or the close
    // box of a Yes/No/Cancel box).
    virtual MessageAnswer messageBox(QWidget *parent, const QString &text, MessageStyle style,
                                     const QString &title) = 0;

    // The clipboard's plain text; a null string when it holds none.
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // Reads a whole regular file of at most maxBytes. Refuses folders, devices and pipes
    // without waiting on them.
    [[nodiscard]] virtual ReadResult readFile(const QString &path, qint64 maxBytes);
    // Replaces a file's content with bytes without ever leaving a damaged file behind.
    [[nodiscard]] virtual FileResult writeFile(const QString &path, const QByteArray &bytes);

    // Ends the program.
    virtual void endProgram() = 0;
};

} // namespace bp
