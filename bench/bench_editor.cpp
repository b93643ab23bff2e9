// The editor box against a bare QPlainTextEdit, on the same documents in the same run.
//
//   bench_editor [--reps N] [--cases 1,20,100,line,line5] [--bound N] [--no-keys] [--no-memory] [--bare-defaults]
//
// For each document: set the whole text, read it back, insert one line in the middle. Then keys
// typed at the end and in the middle of a 1 MB page of lines and of a 1 MB and a 5 MB single
// line. Both
// widgets are shown at 800 x 600 on the offscreen platform and the event loop runs after every
// operation, so deferred layout and painting are counted. Peak memory is measured in child
// processes (this program started again with --memory), one per widget and document, so that
// the two never share a peak.

#include "shell/EditorBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Typed as qsizetype so that a product such as 5 * kMiB = 5,242,880 is computed in that type and
// not in int.
constexpr qsizetype kMiB = 1024 * 1024;
// Ends in its own CR LF, so an insertion at a line start leaves that offset at a line start, and
// the next insertion can use the same offset.
const QString kInsertedLine = QStringLiteral("<P>inserted line</P>\r\n");

// Ordinary hand-written HTML, one element or so per line, each line ending in CR LF.
QString htmlLines(qsizetype size)
{
    QString text;
    text.reserve(size);
    text += QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>A long page</TITLE>\r\n</HEAD>\r\n<BODY>\r\n");
    QString line;
    // The counter has no upper limit; the size test at the bottom ends the loop. The line that
    // fails it is dropped whole, so the closing tags follow a complete line.
    for (int n = 1;; ++n) {
        const QString number = QString::number(n);
        line.clear();
        // The last digit of n picks the kind of line, so ten lines in a row hold the whole mix,
        // and the number inside most of them keeps them from being identical.
        switch (n % 10) {
        case 0: line = QStringLiteral("<H2>Section ") + number + QStringLiteral("</H2>"); break;
        case 1:
        case 5:
            line = QStringLiteral("<P>This is paragraph ") + number
                   + QStringLiteral(" of the page, written by hand with <B>bold</B> and <I>italic</I> words.</P>");
            break;
        case 2: line = QStringLiteral("<A HREF=\"page") + number + QStringLiteral(".htm\">Next page</A><BR>"); break;
        case 3: line = QStringLiteral("<TABLE BORDER=\"1\" WIDTH=\"100%\">"); break;
        case 4:
            line = QStringLiteral("<TR><TD>Row ") + number + QStringLiteral("</TD><TD ALIGN=\"RIGHT\">")
                   + QString::number(n * 7 % 1000) + QStringLiteral("</TD></TR>");
            break;
        case 6: line = QStringLiteral("</TABLE>"); break;
        // The cleared line stays empty, so only the CR LF added after the switch goes in.
        case 7: break; // a blank line
        case 8:
            line = QStringLiteral("<IMG SRC=\"images/picture") + number + QStringLiteral(".gif\" ALT=\"Picture ")
                   + number + QStringLiteral("\" WIDTH=\"120\" HEIGHT=\"90\">");
            break;
        case 9: line = QStringLiteral("<!-- checked on day ") + number + QStringLiteral(" -->"); break;
        }
        line += QStringLiteral("\r\n");
        if (text.size() + line.size() + 16 > size)
            break;
        text += line;
    }
    text += QStringLiteral("</BODY>\r\n</HTML>\r\n");
    return text;
}

// Minified HTML: one line of markup without a line break, then the file's last CR LF.
QString minifiedLine(qsizetype size)
{
    QString text;
    text.reserve(size);
    QString paragraph;
    for (int n = 1;; ++n) {
        const QString number = QString::number(n);
        paragraph = QStringLiteral("<div class=\"c") + number + QStringLiteral("\"><p>Paragraph ") + number
                + QStringLiteral(" with <b>bold</b> text and <a href=\"p") + number
                + QStringLiteral(".htm\">a link</a>.</p></div>");
        // The 2 keeps room for the closing CR LF, so the result never exceeds size and no
        // paragraph is cut short.
        if (text.size() + paragraph.size() + 2 > size)
            break;
        text += paragraph;
    }
    text += QStringLiteral("\r\n");
    return text;
}

// One test text with its insertion point given twice, because the editor box counts a CR LF as two
// characters and the bare widget as one. Using one offset for both would put the insertions at
// different places.
struct Document
{
    QString name;
    QString text;
    qsizetype middle = 0;     // document offset (a CR LF counts two) at a line start near the half
    int middleInWidget = 0;   // the same place in a bare widget (a CR LF is one block break)
};

QString documentName(const QString &key)
{
    if (key == QLatin1String("line"))
        return QStringLiteral("1 MB line");
    if (key == QLatin1String("line5"))
        return QStringLiteral("5 MB line");
    return QStringLiteral("%1 MB lines").arg(key);
}

// Builds the text for a key: one beginning with "line" gives a single long line, and another is
// read as a number of megabytes. Sizes count characters, and a QString keeps two bytes for each.
Document makeDocument(const QString &key)
{
    Document doc;
    doc.name = documentName(key);
    if (key.startsWith(QLatin1String("line"))) {
        doc.text = minifiedLine(key == QLatin1String("line5") ? 5 * kMiB : kMiB);
        doc.middle = doc.text.size() / 2;
        // The half lies inside the markup and the only CR LF comes at the very end, so no break
        // precedes it and both offsets are equal.
        doc.middleInWidget = int(doc.middle);
        return doc;
    }
    // A key that is not a number gives 0, and htmlLines then returns just the opening and closing
    // tags.
    const qsizetype megabytes = key.toLongLong();
    doc.text = htmlLines(megabytes * kMiB);
    // Searching from the half finds the end of a line there, and 2 steps over its CR LF to the
    // next line's start. The search cannot fail, as the text always ends in CR LF.
    doc.middle = doc.text.indexOf(QLatin1String("\r\n"), doc.text.size() / 2) + 2;
    qsizetype breaks = 0;
    const QChar *chars = doc.text.constData();
    // The bound admits a pair only if it lies wholly before middle; the last pair looked at is the
    // CR LF that ends the line just before it.
    for (qsizetype i = 0; i + 1 < doc.middle; ++i) {
        if (chars[i] == u'\r' && chars[i + 1] == u'\n')
            ++breaks;
    }
    // Each break before the point is one position shorter in the bare widget. In "ab\r\ncd\r\nef"
    // the "ef" starts at offset 8 with two breaks before it, so its widget position is 6.
    doc.middleInWidget = int(doc.middle - breaks);
    return doc;
}

// A deep copy, as a caller that generated the text holds it.
QString ownCopy(const QString &text)
{
    // Returning text itself would only share its buffer. The constructor taking a pointer and a
    // length copies the characters, so the caller's string has no tie to the document kept for
    // later runs.
    return QString(text.constData(), text.size());
}

// Proves that painting really took place during a measurement. It only looks on: returning false
// lets the event go on to the widget.
class PaintCounter : public QObject
{
public:
    using QObject::QObject;
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Runs the event loop until nothing more is pending: posted events, deferred layout, painting.
void settle()
{
    // Handling one event can post another, such as a layout change that asks for a repaint, hence
    // several rounds.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Shows the widget and returns a counter of its paint events. The counter is a child of the
// widget, so the pointer is valid only as long as the widget lives.
PaintCounter *show(QPlainTextEdit &widget)
{
    auto *counter = new PaintCounter(&widget);
    // A QPlainTextEdit draws its text on the viewport, so the paint events to count arrive there
    // and not at the widget itself.
    widget.viewport()->installEventFilter(counter);
    widget.resize(800, 600);
    widget.move(0, 0);
    widget.show();
    // The first layout and paint are done here, so they are not charged to the first timed
    // operation.
    settle();
    return counter;
}

// The bare widget takes the editor box's view settings, so that the two differ only in the
// editor box's own layer, unless it is to keep the widget's defaults.
void setUpBare(QPlainTextEdit &bare, bool defaults)
{
    if (defaults)
        return;
    // Made only to be asked for its settings and gone when the function returns. In a memory child
    // this happens before the "shown" reading, so it does not add to the reported growth.
    const bp::EditorBox box;
    bare.setFrameShape(box.frameShape());
    bare.setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
    bare.setHorizontalScrollBarPolicy(box.horizontalScrollBarPolicy());
    bare.setLineWrapMode(box.lineWrapMode());
    bare.setWordWrapMode(box.wordWrapMode());
    bare.setFont(box.font());
}

// The samples of one operation in run order, in milliseconds. min and median both need at least
// one sample, which the lower limit of 1 on reps ensures.
struct Figure
{
    std::vector<double> ms;
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        // Sorts a copy, since ms must stay in run order: the paired insert differences are taken
        // from the last entry of two figures.
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        // With 7 samples this is sorted[3]; with 8 it is the mean of sorted[3] and sorted[4].
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Inside the timed span on purpose: work the widget puts off until the event loop runs belongs
    // to the operation's cost.
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

QString cell(const Figure &f)
{
    return QStringLiteral("%1 / %2").arg(f.min(), 0, 'f', 2).arg(f.median(), 0, 'f', 2);
}

void row(const QString &document, const char *operation, const Figure &ours, const Figure &bare,
         const QString &target, bool met)
{
    std::printf("%-14s %-7s %21s %21s   %-26s %s\n", qPrintable(document), operation, qPrintable(cell(ours)),
                qPrintable(cell(bare)), qPrintable(target), met ? "met" : "MISSED");
    // Flushed row by row, so that progress can be seen during a long run even when the output goes
    // to a pipe or file.
    std::fflush(stdout);
}

// Peak resident memory of this process so far, in KiB.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // A line such as "VmHWM:   123456 kB" loses its six-character key, is trimmed, and its
        // first word gives 123456. Where there is no such file or line the result is -1, which the
        // parent later treats as a failed child.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Child: loads one document into one widget the way the program does and reports the peak.
int memoryChild(const QString &widgetKind, const QString &key)
{
    const long before = peakKiB();
    if (widgetKind == QLatin1String("editor")) {
        bp::EditorBox box;
        show(box);
        // Read before the document is made, so the growth the parent reports covers generating the
        // text as well as loading it.
        const long shown = peakKiB();
        Document doc = makeDocument(key);
        // Moving the text in leaves this function without a reference of its own, which would
        // otherwise last until after the final reading.
        box.setText(std::move(doc.text));
        settle();
        std::printf("%ld %ld %ld\n", before, shown, peakKiB());
    } else {
        QPlainTextEdit edit;
        // Any kind other than "editor" ends up here; only "bare-default" keeps the widget's own
        // settings.
        setUpBare(edit, widgetKind == QLatin1String("bare-default"));
        show(edit);
        const long shown = peakKiB();
        Document doc = makeDocument(key);
        edit.setPlainText(doc.text);
        doc.text = QString();
        settle();
        // Same three fields in the same order as in the editor branch; measureMemory picks them by
        // position.
        std::printf("%ld %ld %ld\n", before, shown, peakKiB());
    }
    return 0;
}

// One key press and release, as the keyboard sends it, with the event loop run after it.
double typeKey(QWidget &widget)
{
    // sendEvent delivers at once and returns after the widget has handled the event, so events on
    // the stack are enough and nothing is left referring to them.
    return timed([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&widget, &release);
    });
}

void focus(QWidget &widget)
{
    // The two widgets are separate windows, and keyboard focus takes effect only in the active
    // one, so the window is activated first. Settling here keeps the cost of the focus change out
    // of the key's time.
    widget.activateWindow();
    widget.setFocus(Qt::OtherFocusReason);
    settle();
}

// Both values are in KiB. The zeros double as the mark of a failed measurement.
struct Memory
{
    long shown = 0;
    long peak = 0;
};

Memory measureMemory(const QString &widgetKind, const QString &key)
{
    QProcess child;
    // Error text goes straight through to the terminal, so that standard output carries nothing
    // but the three numbers.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory"), widgetKind, key});
    // Waits up to five minutes per child. A timeout or a non-zero exit code gives the zero record.
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return {};
    // The first field, the peak before any widget existed, is not used here.
    return {fields[1].toLong(), fields[2].toLong()};
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, whose constructor picks the platform. A value set by the user
    // wins, and child processes inherit the choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();

    // Tested before the options are parsed, because the loop below would reject --memory, and
    // after QApplication exists, because the child creates widgets.
    if (args.size() == 4 && args[1] == QLatin1String("--memory"))
        return memoryChild(args[2], args[3]);

    int reps = 7;
    QStringList keys = {QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("100"), QStringLiteral("line")};
    bool memory = true;
    bool keysToo = true;
    int bound = 0;
    bool bareDefaults = false;
    for (int i = 1; i < args.size(); ++i) {
        // An option that needs a value but stands last fails this test and falls through to the
        // usage text.
        if (args[i] == QLatin1String("--reps") && i + 1 < args.size()) {
            // Text that is not a number reads as 0 and is raised to 1, so no figure is left
            // without samples.
            reps = qMax(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--cases") && i + 1 < args.size()) {
            keys = args[++i].split(u',');
        } else if (args[i] == QLatin1String("--no-memory")) {
            memory = false;
        } else if (args[i] == QLatin1String("--bound") && i + 1 < args.size()) {
            bound = args[++i].toInt();
        } else if (args[i] == QLatin1String("--no-keys")) {
            keysToo = false;
        } else if (args[i] == QLatin1String("--bare-defaults")) {
            bareDefaults = true;
        } else {
            std::fprintf(stderr, "usage: bench_editor [--reps N] [--cases 1,20,100,line,line5] [--bound N] [--no-keys] [--no-memory] [--bare-defaults]\n");
            return 2;
        }
    }
    // Insertions are cheap but noisy: they are repeated more.
    const int insertReps = 3 * reps;
    // The constant an insertion may cost beyond the bare widget's, whatever the document's size.
    const double insertAllowanceMs = 1.0;

    std::printf("Editor box against a bare QPlainTextEdit (%s), Qt %s, platform %s, %s build, widgets 800 x 600\n",
                bareDefaults ? "its default settings" : "the editor box's view settings", qVersion(),
                qPrintable(QGuiApplication::platformName()),
#ifdef NDEBUG
                "optimised"
#else
                "debug"
#endif
    );
    std::printf("Times in ms, min / median of %d runs (insert: %d), each with the event loop run after it.\n"
                "Insert target: the median of the paired differences.\n\n", reps, insertReps);
    std::printf("%-14s %-7s %21s %21s   %-26s %s\n", "document", "work", "EditorBox", "QPlainTextEdit",
                "target", "");

    bp::EditorBox box;
    // Without a positive --bound the editor box keeps the bound it was built with.
    if (bound > 0)
        box.setBlockBound(bound);
    QPlainTextEdit edit;
    setUpBare(edit, bareDefaults);
    PaintCounter *boxPaints = show(box);
    PaintCounter *editPaints = show(edit);
    bool allMet = true;

    for (const QString &key : keys) {
        const Document doc = makeDocument(key);
        Figure setOurs, setBare, readOurs, readBare, insertOurs, insertBare, insertExtra;

        // Runs alternate between the two widgets, so that a drift of the machine's speed
        // falls on both.
        for (int i = 0; i < reps; ++i) {
            // Both copies are made outside the timed steps, so generating the input is charged to
            // neither widget.
            QString ours = ownCopy(doc.text);
            setOurs.ms.push_back(timed([&] { box.setText(std::move(ours)); }));
            QString bare = ownCopy(doc.text);
            setBare.ms.push_back(timed([&] {
                edit.setPlainText(bare);
                // The bare widget does not take the string over, so letting go of the caller's
                // copy is timed as part of handing over the text.
                bare = QString();
            }));
        }

        // Relies on the loop above having left the same document in both widgets, and must run
        // before the insertions change it.
        for (int i = 0; i < reps; ++i) {
            QString read;
            readOurs.ms.push_back(timed([&] { read = box.text(); }));
            if (i == 0 && read != doc.text)
                std::printf("warning: the editor box read back a different text\n");
            // Frees the first result between the two measurements, so the second is not charged
            // for it.
            read = QString();
            readBare.ms.push_back(timed([&] { read = edit.toPlainText(); }));
        }

        const int boxPaintsBefore = boxPaints->count;
        const int editPaintsBefore = editPaints->count;
        for (int i = 0; i < insertReps; ++i) {
            insertOurs.ms.push_back(timed([&] {
                // The offset is the same every time, so each new line lands in front of the one
                // inserted before.
                box.setSelection(doc.middle, doc.middle);
                box.insert(kInsertedLine);
            }));
            insertBare.ms.push_back(timed([&] {
                QTextCursor cursor = edit.textCursor();
                cursor.setPosition(doc.middleInWidget);
                // textCursor() returns a copy; without this call the widget's own caret would stay
                // where it was.
                edit.setTextCursor(cursor);
                cursor.insertText(kInsertedLine);
            }));
            // Pairs two runs made one right after the other: 3.4 ms against 3.1 ms gives 0.3. The
            // median of these is less disturbed by a slow spell than the difference of two
            // medians.
            insertExtra.ms.push_back(insertOurs.ms.back() - insertBare.ms.back());
        }
        // If either widget had not painted, its times would lack the painting and the comparison
        // would mean little.
        if (boxPaints->count == boxPaintsBefore || editPaints->count == editPaintsBefore)
            std::printf("warning: a widget did not paint while lines went in\n");
        if (box.text().mid(doc.middle, kInsertedLine.size()) != kInsertedLine)
            std::printf("warning: the line did not go in at the middle\n");

        const double setRatio = setOurs.median() / setBare.median();
        const double readRatio = readOurs.median() / readBare.median();
        const double extra = insertExtra.median();
        // The limit 1.15 stands in the printed target, in the test beside it and again in allMet
        // below; a change has to reach all three.
        row(doc.name, "set", setOurs, setBare, QStringLiteral("x%1 (<= 1.15)").arg(setRatio, 0, 'f', 2),
            setRatio <= 1.15);
        row(doc.name, "read", readOurs, readBare, QStringLiteral("x%1 (<= 1.15)").arg(readRatio, 0, 'f', 2),
            readRatio <= 1.15);
        row(doc.name, "insert", insertOurs, insertBare,
            QStringLiteral("%1%2 ms (<= +%3 ms)")
                .arg(extra >= 0 ? QStringLiteral("+") : QString())
                .arg(extra, 0, 'f', 2)
                .arg(insertAllowanceMs, 0, 'f', 0),
            extra <= insertAllowanceMs);
        allMet = allMet && setRatio <= 1.15 && readRatio <= 1.15 && extra <= insertAllowanceMs;

        // Empties both widgets and settles, so that clearing this document is not charged to the
        // next one's first run.
        box.setText(QString());
        edit.setPlainText(QString());
        settle();
    }

    if (keysToo) {
        std::printf("\nA key typed (press and release of 'x', the event loop run after it), ms, min / median of %d.\n"
                    "Target: a key in a long line at most twice a key at the same place in the 1 MB page of lines\n"
                    "(the editor box's medians).\n\n", reps);
        std::printf("%-14s %-7s %21s %21s   %s\n", "document", "where", "EditorBox", "QPlainTextEdit", "target");
        // Medians of the editor box in the 1 MB page, index 0 for the end and 1 for the middle.
        // Key "1" must stay first in the list below, since the later documents divide by these.
        double reference[2] = {0, 0};
        for (const QString &key : {QStringLiteral("1"), QStringLiteral("line"), QStringLiteral("line5")}) {
            const Document doc = makeDocument(key);
            box.setText(ownCopy(doc.text));
            edit.setPlainText(doc.text);
            settle();
            const qsizetype end = doc.text.size() - 2; // before the last line break
            // characterCount() includes the separator after the last block. "ab\r\n" counts 4, so
            // the position is 2, right after "ab" and before the last break.
            const int endInWidget = edit.document()->characterCount() - 2;
            const struct { const char *name; qsizetype ours; int bare; } places[] = {
                {"end", end, endInWidget}, {"middle", doc.middle, doc.middleInWidget}};
            // The end comes first: keys typed there do not move the middle, whereas typing in the
            // middle first would shift the end offsets already computed.
            for (int p = 0; p < 2; ++p) {
                Figure ours, bare;
                // Set once per place; each key typed then moves the caret on by one.
                box.setSelection(places[p].ours, places[p].ours);
                QTextCursor cursor = edit.textCursor();
                cursor.setPosition(places[p].bare);
                edit.setTextCursor(cursor);
                for (int i = 0; i < reps; ++i) {
                    focus(box);
                    ours.ms.push_back(typeKey(box));
                    focus(edit);
                    bare.ms.push_back(typeKey(edit));
                }
                QString target;
                bool met = true;
                if (key == QLatin1String("1")) {
                    reference[p] = ours.median();
                } else {
                    // With a reference of 0.40 ms, a median of 0.70 ms gives x1.75 and meets the
                    // target.
                    const double ratio = ours.median() / reference[p];
                    met = ratio <= 2.0;
                    target = QStringLiteral("x%1 (<= 2)").arg(ratio, 0, 'f', 2);
                    allMet = allMet && met;
                }
                row(doc.name, places[p].name, ours, bare, target, met);
            }
            box.setText(QString());
            edit.setPlainText(QString());
            settle();
        }
    }

    if (memory) {
        std::printf("\nPeak memory (VmHWM) of a process that shows one widget and loads one document, in MiB;\n"
                    "in brackets the growth over the shown, empty widget. Median of 3 processes each.\n\n");
        std::printf("%-14s %21s %21s   %s\n", "document", "EditorBox", "QPlainTextEdit", "target");
        const QString bareKind = bareDefaults ? QStringLiteral("bare-default") : QStringLiteral("bare");
        for (const QString &key : keys) {
            std::vector<Memory> ours, bare;
            for (int i = 0; i < 3; ++i) {
                ours.push_back(measureMemory(QStringLiteral("editor"), key));
                bare.push_back(measureMemory(bareKind, key));
            }
            // Takes the vector by value, so sorting leaves the caller's order alone. It returns a
            // whole record, which keeps shown and peak from the same process.
            const auto median = [](std::vector<Memory> runs) {
                std::sort(runs.begin(), runs.end(), [](const Memory &a, const Memory &b) { return a.peak < b.peak; });
                return runs[runs.size() / 2];
            };
            const Memory o = median(ours);
            const Memory b = median(bare);
            // A single failed run sorts first as 0 and the median is still a real figure; two
            // failures out of three bring it to 0 and end up here.
            if (o.peak <= 0 || b.peak <= 0) {
                std::printf("%-14s child process failed\n", qPrintable(documentName(key)));
                allMet = false;
                continue;
            }
            const auto mib = [](const Memory &m) {
                // A peak of 153,600 KiB with 51,200 shown prints as "150.0 (+100.0)".
                return QStringLiteral("%1 (+%2)").arg(m.peak / 1024.0, 0, 'f', 1).arg((m.peak - m.shown) / 1024.0, 0, 'f', 1);
            };
            // Compares whole-process peaks, not the growth in brackets, so the memory both
            // processes need anyway is part of the ratio.
            const double ratio = double(o.peak) / double(b.peak);
            std::printf("%-14s %21s %21s   x%.3f (<= 1.10) %s\n", qPrintable(documentName(key)),
                        qPrintable(mib(o)), qPrintable(mib(b)), ratio, ratio <= 1.10 ? "met" : "MISSED");
            std::fflush(stdout);
            allMet = allMet && ratio <= 1.10;
        }
    }

    // The verdict is given in the text only: the exit code is 0 with missed targets too, and 2
    // stands for wrong options.
    std::printf("\n%s\n", allMet ? "Every target met." : "Some target MISSED.");
    return 0;
}
