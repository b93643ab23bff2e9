#pragma once

#include "platform/Platform.h"
#include "support/FakeCommonDialog.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace bp::test {

// The platform for tests: scripted dialogs and message boxes, a clipboard of its own, an end of
// the program that only records, and the real file system.
class FakePlatform : public Platform
{
public:
    struct Message {
        QString text;
        int style;
        QString title;
    };

    CommonDialog &commonDialog() override { return dialog; }
    MessageAnswer messageBox(QWidget *parent, const QString &text, MessageStyle style,
                             const QString &title) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override;
    void endProgram() override { ++ended; }

    FakeCommonDialog dialog;
    QList<Message> messages;
    // Answers for message boxes, in order; when empty a box answers OK (or Cancel for a
    // Yes/No/Cancel question).
    QQueue<int> answers;
    // A null string stands for a clipboard that holds no text.
    QString clipboard;
    int clipboardWrites = 0;
    int ended = 0;
};

} // namespace bp::test
