#pragma once

#include "platform/CommonDialog.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace bp::test {

// A file dialog that answers from a queue of names (an empty name is a cancel) and records
// what it was told at each showing.
class FakeCommonDialog : public CommonDialog
{
public:
    struct Showing {
        int action;
        QString filter;
        int filterIndex;
    };

    QQueue<QString> answers;
    QList<Showing> showings;

protected:
    QString run(Action action) override;
};

} // namespace bp::test
