// Times the Table Designer's OK against one insertion of the same finished text, for tables
// of 10 x 10, 100 x 100 and 1000 x 1000 cells, into an empty editor box and into the middle
// of a 20 MB document. A size past the dialog's bound is refused by OK; the largest square
// table within the bound is measured beside it.
//
// Columns: "one insertion" puts the finished text in; "build+insert" builds the text and puts it
// in, as OK does; "whole OK" is the click, with hiding the dialog, clearing its fields and
// focusing the editor box; "settled" adds the events the change queued; "separately" inserts
// the table's texts one by one, for comparison. Every case checks that OK leaves the
// same text and caret as the one insertion (and as the separate insertions, where they are run).
//
// Run with QT_QPA_PLATFORM=offscreen. Optional argument: how many runs per case (default 3;
// small tables run more often); the figures are the medians.

#include "dialogs/TableDialog.h"
#include "app/Program.h"
#include "shell/BrannowPordune.h"
#include "shell/EditorBox.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace bp;

namespace {

// About 20 MB of page text in lines of ordinary length.
QString bigDocument()
{
    const qsizetype target = 20 * 1000 * 1000;
    QString text;
    text.reserve(target + 200);
    for (int line = 0; text.size() < target; ++line)
        text += QStringLiteral("<P ALIGN=LEFT>Line %1 of a long page, with some words in it.</P>\r\n").arg(line);
    return text;
}

// Bytes of heap in use; 0 where the C library cannot tell.
qint64 heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
#else
    return 0;
#endif
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timing {
    double callMs;    // the OK or the insertion itself
    double settledMs; // until the window has handled what the change queued
};

class Bench
{
public:
    Bench() : m_program(m_platform) { m_frame.show(); }

    void prepare(const QString &document)
    {
        EditorBox *box = m_frame.MainWin();
        box->setText(document);
        box->setSelection(document.size() / 2, document.size() / 2);
        QApplication::processEvents();
    }

    template <class Action>
    static Timing time(Action action)
    {
        QElapsedTimer timer;
        timer.start();
        action();
        const double call = timer.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        return {call, timer.nsecsElapsed() / 1e6};
    }

    // The dialog's OK with the counts typed in; false when OK refused them.
    bool viaDialog(const QString &document, qint64 rows, qint64 columns, Timing *timing)
    {
        prepare(document);
        m_frame.click(QStringLiteral("mnuTable"));
        TableDialog *dialog = m_program.dialogs().Table();
        dialog->Column()->setText(QString::number(columns));
        dialog->Rows()->setText(QString::number(rows));
        dialog->Border()->setText(QStringLiteral("1"));
        m_platform.messages.clear();
        *timing = time([dialog] { dialog->Ok_bttn()->click(); });
        return m_platform.messages.isEmpty();
    }

    // The finished text by one insertion; heapGrowth, when given, receives the bytes of heap
    // that the insertion added to the document's.
    Timing viaOneInsertion(const QString &document, const QString &finished,
                           qint64 *heapGrowth = nullptr)
    {
        prepare(document);
        EditorBox *box = m_frame.MainWin();
        const qint64 before = heapInUse();
        const Timing timing = time([box, &finished] {
            EditorBox::EditBlock block(box);
            box->insert(finished);
        });
        if (heapGrowth)
            *heapGrowth = heapInUse() - before;
        return timing;
    }

    EditorBox *box() { return m_frame.MainWin(); }

private:
    test::FakePlatform m_platform;
    Program m_program;
    BrannowPordune &m_frame = m_program.frame();
};

// The texts of the table, each its own insertion, the way the table was once put in.
void insertSeparately(EditorBox *box, qint64 rows, qint64 columns, const QString &border)
{
    const QString br = QStringLiteral("\r\n");
    const QString quote = QStringLiteral("\"");
    EditorBox::EditBlock block(box);
    for (const QString &text : {QStringLiteral("<TABLE "), QStringLiteral(" BORDER = "), quote,
                                 border, quote, QStringLiteral(">") + br})
        box->insert(text);
    for (qint64 row = 1; row <= rows; ++row) {
        box->insert(QStringLiteral("<TR>") + br);
        for (qint64 cell = 1; cell <= columns; ++cell) {
            for (const QString &text : {QStringLiteral("<TD"), QStringLiteral(" COLSTART="), quote,
                                         QString::number(cell), quote, QStringLiteral("> "),
                                         QStringLiteral("</TD>") + br})
                box->insert(text);
        }
        box->insert(QStringLiteral("</TR>") + br);
    }
    box->insert(QStringLiteral("</TABLE>") + br);
}

void runCase(Bench &bench, const char *where, const QString &document, qint64 side, int runs)
{
    const QString border = QStringLiteral("1");
    const QString finished = TableDialog::tableText(side, side, border, false);
    const bool allowed = side * side <= TableDialog::kMaxCells && side <= TableDialog::kMaxRows;
    std::vector<double> okMs, buildInsertMs, oneMs, settledOkMs, settledOneMs;
    std::vector<double> heapOne;
    // Small tables take well under a millisecond: more runs steady their medians (fewer
    // where each run first lays out the 20 MB document anew).
    const bool small = side <= 10, medium = side <= 100;
    const int repeats = document.isEmpty() ? (small ? 101 : medium ? 11 : 1) : (small ? 15 : medium ? 5 : 1);
    for (int run = 0; run < std::max(runs, repeats); ++run) {
        // Each in turn first, so that none always meets a warmer heap.
        for (int turn = 0; turn < 3; ++turn) {
            switch ((run + turn) % 3) {
            case 0: {
                if (!allowed)
                    break;
                Timing t;
                if (!bench.viaDialog(document, side, side, &t)) {
                    std::printf("  OK refused a table within the bound\n");
                    return;
                }
                okMs.push_back(t.callMs);
                settledOkMs.push_back(t.settledMs);
                break;
            }
            case 1: {
                // What OK does to put the table in: build the whole text, insert it once.
                bench.prepare(document);
                EditorBox *box = bench.box();
                buildInsertMs.push_back(Bench::time([box, side, &border] {
                    const QString text = TableDialog::tableText(side, side, border, false);
                    EditorBox::EditBlock block(box);
                    box->insert(text);
                }).callMs);
                break;
            }
            case 2: {
                qint64 growth = 0;
                const Timing t = bench.viaOneInsertion(document, finished, &growth);
                heapOne.push_back(double(growth));
                oneMs.push_back(t.callMs);
                settledOneMs.push_back(t.settledMs);
                break;
            }
            }
        }
    }

    // The OK's result against the one insertion's, and against the separate insertions.
    QString reference;
    qsizetype referenceCaret = 0;
    bench.viaOneInsertion(document, finished);
    reference = bench.box()->text();
    referenceCaret = bench.box()->caretOffset();
    QString check = QStringLiteral("not run");
    if (allowed) {
        Timing t;
        bench.viaDialog(document, side, side, &t);
        check = bench.box()->text() == reference && bench.box()->caretOffset() == referenceCaret
                    ? QStringLiteral("same text and caret")
                    : QStringLiteral("MISMATCH");
    }
    QString separately = QStringLiteral("-");
    if (side <= 100) {
        bench.prepare(document);
        EditorBox *box = bench.box();
        const double ms = Bench::time([box, side, &border] {
            insertSeparately(box, side, side, border);
        }).callMs;
        separately = QString::number(ms, 'f', 1) + QStringLiteral(" ms");
        if (box->text() != reference || box->caretOffset() != referenceCaret)
            check += QStringLiteral(", separately MISMATCH");
    }

    const double one = median(oneMs);
    const double build = median(buildInsertMs);
    std::printf("%-6s %4lld x %-4lld %8.0f KB | one insertion %9.2f ms | build+insert %9.2f ms "
                "ratio %5.3f |",
                where, static_cast<long long>(side), static_cast<long long>(side),
                finished.size() * 2 / 1024.0, one, build, build / one);
    if (allowed) {
        const double ok = median(okMs);
        std::printf(" whole OK %9.2f ms ratio %5.3f | settled %9.2f / %9.2f ms |", ok, ok / one,
                    median(settledOkMs), median(settledOneMs));
    } else {
        std::printf(" OK refuses it (bound %lld cells) |",
                    static_cast<long long>(TableDialog::kMaxCells));
    }
    // Into the 20 MB document the table mostly fills room its buffers already hold, so only
    // the empty box shows what the table itself takes.
    if (document.isEmpty())
        std::printf(" heap +%.1f MB |", median(heapOne) / 1048576.0);
    std::printf(" separately %s | %s\n", qPrintable(separately), qPrintable(check));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    Bench bench;
    const QString empty;
    const QString big = bigDocument();
    std::printf("document in the middle case: %.1f MB (%lld characters); %d runs, medians\n",
                big.size() / 1e6, static_cast<long long>(big.size()), runs);

    // The largest square table within the bound.
    qint64 largest = static_cast<qint64>(std::sqrt(double(TableDialog::kMaxCells)));
    while ((largest + 1) * (largest + 1) <= TableDialog::kMaxCells)
        ++largest;
    while (largest * largest > TableDialog::kMaxCells)
        --largest;

    // The first show and the first OK create what later ones reuse.
    Timing warmUp;
    bench.viaDialog(empty, 2, 2, &warmUp);
    bench.viaDialog(big, 2, 2, &warmUp);

    std::vector<qint64> sides = {10, 100, 1000};
    if (largest < 1000)
        sides.insert(sides.begin() + 2, largest);
    for (const qint64 side : sides) {
        runCase(bench, "empty", empty, side, runs);
        runCase(bench, "middle", big, side, runs);
    }
    return 0;
}
