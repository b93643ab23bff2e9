/*
 * Records message boxes and clipboard writes for tests to inspect, and answers the boxes from a
 * queue.
 */
#include "support/FakePlatform.h"

namespace bp::test {

MessageAnswer FakePlatform::messageBox(QWidget *parent, const QString &text, MessageStyle style,
                                      const QString &title)
{
    Q_UNUSED(parent);
    messages.append({text, int(style), title});
    if (!answers.isEmpty())
        return MessageAnswer(answers.dequeue());
    return style == StyleYesNoCancel ? AnswerCancel : AnswerOk;
}

void FakePlatform::setClipboardText(const QString &text)
{
    clipboard = text;
    // Counts a write even when the text is unchanged.
    ++clipboardWrites;
}

} // namespace bp::test
