#include "shell/FileCommands.h"

#include "platform/CodePage.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "platform/TextFiles.h"
#include "shell/CommandHost.h"
#include "shell/EditorBox.h"
#include "shell/Texts.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include <cstring>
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

// What the editor box takes, measured with bench_files --memory (Qt 6.4, x86-64, offscreen):
// the peak resident memory of a whole Open and Save over the memory before, for files of 1 and
// 3 MB of one kind of line each. Per line: empty lines 115 bytes, lines of 20 bytes 284, of 60
// bytes 491, of 200 bytes 987, of 1,000 bytes 4,208, of 4,000 bytes 16,665. Text without CR LF
// (one minified line, lines ending in lone LFs or lone CRs), which the editor box holds in
// blocks of at most EditorBox::kDefaultBlockBound characters: 7.2 bytes per byte. The line
// beneath all of these, a cost per block and one per byte, is the estimate: it meets the
// measures for lines of 20 to 200 bytes and lies above them elsewhere (about twice the cost of
// empty lines, some 10% above a long line). A page of 1.5 million lines of 70 bytes (105 MB)
// took 596 MB; the estimate says 775 MB. The save costs no more than the open, so a file that
// opened can be saved.
constexpr qint64 kMemoryPerBlock = 240;
constexpr qint64 kMemoryPerFourBytes = 17; // 4.25 bytes per byte
// A line longer than the bound is held as blocks of at least half the bound.
constexpr qint64 kLongestBlock = EditorBox::kDefaultBlockBound;
constexpr qint64 kShortestDividedBlock = kLongestBlock / 2;

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kMemoryBound = 1536 * kMegabyte;

// The blocks the editor box holds a line of `length` characters in.
qint64 blocksForLine(qint64 length)
{
    return length <= kLongestBlock ? 1 : (length + kShortestDividedBlock - 1) / kShortestDividedBlock;
}

QString lineCount(qint64 lines)
{
    return groupedNumber(lines) + (lines == 1 ? QStringLiteral(" line") : QStringLiteral(" lines"));
}

QString tooCostlyReason(const DocumentCost &cost, qint64 bound)
{
    return QStringLiteral("It holds %1 in %2, for which the editor would need about %3 MB of "
                          "memory; it takes at most %4 MB on this computer.")
        .arg(byteCount(cost.bytes), lineCount(cost.lines))
        .arg(groupedNumber((cost.memory + kMegabyte - 1) / kMegabyte),
             groupedNumber(bound / kMegabyte));
}

// The busy pointer, from construction until end() or destruction.
class BusyPointer
{
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { end(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
    void end()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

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
    BusyPointer busy;
    const qint64 bound = editorMemoryBound(availableMemory());
    ReadResult file = host.platform().readFile(name, largestFileWithin(bound));
    if (!file.ok()) {
        busy.end();
        showFailure(host, readFailure(name, file.error));
        return;
    }
    const DocumentCost cost = documentCost(file.bytes);
    if (cost.memory > bound) {
        file.bytes = QByteArray();
        busy.end();
        showFailure(host, readFailure(name, tooCostlyReason(cost, bound)));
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
    const FileResult written = host.platform().writeFile(name, bytes);
    if (!written.ok()) {
        showFailure(host, writeFailure(name, written.error));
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

DocumentCost documentCost(const QByteArray &bytes)
{
    DocumentCost cost;
    cost.bytes = bytes.size();
    qint64 breaks = 0; // CR LF
    qint64 lineFeeds = 0;
    qint64 blocks = 0;
    const char *data = bytes.constData();
    const char *end = data + bytes.size();
    const char *blockStart = data;
    for (const char *p = data;; ++p) {
        p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!p)
            break;
        if (p > data && p[-1] == '\r') {
            ++breaks;
            blocks += blocksForLine(p - 1 - blockStart);
            blockStart = p + 1;
        } else {
            ++lineFeeds;
        }
    }
    blocks += blocksForLine(end - blockStart);
    cost.lines = breaks + lineFeeds + 1;
    cost.memory = blocks * kMemoryPerBlock + cost.bytes * kMemoryPerFourBytes / 4;
    return cost;
}

qint64 editorMemoryBound(qint64 available)
{
    if (available >= 0 && available < 2 * kMemoryBound)
        return available / 2;
    return kMemoryBound;
}

qint64 availableMemory()
{
#ifdef Q_OS_LINUX
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("MemAvailable:")) {
                // "MemAvailable:   20480000 kB"
                bool ok = false;
                const qint64 kib = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
                if (ok)
                    return kib * 1024;
            }
        }
    }
#endif
    return -1;
}

qint64 largestFileWithin(qint64 bound)
{
    // The cheapest file for its size: lines as long as a block can be, each with its CR LF.
    const qint64 lineBytes = kLongestBlock + 2;
    // Counted in quarters of a byte, as the cost per byte is; one block more is the empty one
    // behind the last CR LF.
    const qint64 perLineInQuarters = lineBytes * kMemoryPerFourBytes + 4 * kMemoryPerBlock;
    const qint64 lines = (bound - kMemoryPerBlock) * 4 / perLineInQuarters;
    return qMax<qint64>(0, lines * lineBytes);
}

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
