/*
 * Logs each showing, then yields the next queued name, or an empty one when none is left.
 */
#include "support/FakeCommonDialog.h"

namespace bp::test {

QString FakeCommonDialog::run(Action action)
{
    showings.append({int(action), Filter, FilterIndex});
    return answers.isEmpty() ? QString() : answers.dequeue();
}

} // namespace bp::test
