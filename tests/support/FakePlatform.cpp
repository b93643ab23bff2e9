/*
 * Answers come from queues and each request is logged, so a test fills the queues before it acts
 * and reads the logs afterwards.
 */
#include "support/FakePlatform.h"

namespace bp::test {

QString FakeCommonDialog::run(int action)
{
    showings.append({action, Filter, FilterIndex});
    return answers.isEmpty() ? QString() : answers.dequeue();
}

int FakePlatform::messageBox(QWidget *parent, const QString &text, int style, const QString &title)
{
    Q_UNUSED(parent);
    messages.append({text, style, title});
    if (!answers.isEmpty())
        return answers.dequeue();
    // This compares the whole style value, so a Yes/No/Cancel style with further bits set would be
    // answered with OK.
    return style == StyleYesNoCancel ? AnswerCancel : AnswerOk;
}

void FakePlatform::setClipboardText(const QString &text)
{
    clipboard = text;
    ++clipboardWrites;
}

} // namespace bp::test
