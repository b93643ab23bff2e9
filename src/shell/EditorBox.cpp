#include "shell/EditorBox.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace bp {

namespace {

constexpr char16_t kParagraphSeparator = QChar::ParagraphSeparator;
constexpr char16_t kLineSeparator = QChar::LineSeparator;
constexpr char16_t kReplacement = QChar::ReplacementCharacter;
// The block format property that marks the separator before a block as a join.
constexpr int kJoinProperty = QTextFormat::UserProperty + 1;
// The marks drawn for a lone CR and for NUL.
constexpr char16_t kCrMark = 0x240D;
constexpr char16_t kNulMark = 0x2400;
// The text document marks frames with these two noncharacters.
constexpr char16_t kFrameStart = 0xFDD0;
constexpr char16_t kFrameEnd = 0xFDD1;

bool isLf(char16_t c)
{
    return c == u'\n' || c == kLineSeparator;
}

} // namespace

EditorBox::EditorBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(document(), &QTextDocument::contentsChange, this, &EditorBox::noteChange);
}

// Maps document text into the widget's alphabet, in place. A paragraph or line separator that
// arrives from outside (pasted text) is taken for the line break it shows; the noncharacters
// that stand for CR and NUL inside the widget, and the two the text document reserves for its
// own frames, never occur in interchanged text and are replaced, so that every widget character
// is one document character or one CR LF, and a pasted character never becomes a CR or NUL.
QString EditorBox::toWidgetText(QString text, bool *standIns)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x20 ? (c == u'\r' || c == u'\n' || c == 0) : char16_t(c - kFrameStart) <= kNul - kFrameStart)
            break;
    }
    if (i == n)
        return text;

    char16_t *d = reinterpret_cast<char16_t *>(text.data());
    qsizetype j = i;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        switch (c) {
        case u'\r':
            if (i + 1 < n && isLf(d[i + 1])) {
                d[j++] = kParagraphSeparator;
                ++i;
            } else {
                d[j++] = kLoneCr;
                if (standIns)
                    *standIns = true;
            }
            break;
        case u'\n':
            d[j++] = kLineSeparator;
            break;
        case 0:
            d[j++] = kNul;
            if (standIns)
                *standIns = true;
            break;
        case kFrameStart:
        case kFrameEnd:
        case kLoneCr:
        case kNul:
            d[j++] = kReplacement;
            break;
        default:
            d[j++] = c;
            break;
        }
    }
    text.truncate(j);
    return text;
}

namespace {

// The characters that stand for something else inside the widget: the two separators U+2028
// and U+2029, and the two stand-ins U+FDD2 and U+FDD3.
bool standsForOther(char16_t c)
{
    static_assert((kLineSeparator | 1) == kParagraphSeparator && (EditorBox::kLoneCr | 1) == EditorBox::kNul,
                  "each pair differs in its lowest bit only");
    // One comparison clears every character below U+2028, which is nearly all of a page.
    return char16_t(c - kLineSeparator) <= EditorBox::kNul - kLineSeparator
           && ((c | 1) == kParagraphSeparator || (c | 1) == EditorBox::kNul);
}

// The document character for a widget character that is not a block separator.
char16_t documentCharacter(char16_t c)
{
    switch (c) {
    case kLineSeparator:
        return u'\n';
    case EditorBox::kLoneCr:
        return u'\r';
    case EditorBox::kNul:
        return 0;
    default:
        return c;
    }
}

// Maps widget text that holds `separators` block separators into document text, in place, in
// one pass: the string grows by one character for every separator and is filled from its end,
// each run of ordinary characters moved at once. False when the text holds more separators than
// said; the text is then spoilt.
bool expandToDocumentText(QString &text, qsizetype separators)
{
    qsizetype i = text.size();         // characters before i are still to be read
    if (separators > 0) {
        qsizetype j = i + separators;  // characters from j on are written
        text.resize(j);
        char16_t *d = reinterpret_cast<char16_t *>(text.data());
        while (j > i) {
            qsizetype k = i;
            while (k > 0 && !standsForOther(d[k - 1]))
                --k;
            if (k < i) {
                j -= i - k;
                std::memmove(d + j, d + k, size_t(i - k) * sizeof(char16_t));
                i = k;
            }
            if (i == 0)
                break;
            const char16_t c = d[--i];
            if (c == kParagraphSeparator) {
                if (j - i < 2)
                    return false;
                d[--j] = u'\n';
                d[--j] = u'\r';
            } else {
                d[--j] = documentCharacter(c);
            }
        }
        if (j != i)
            return false;
    }
    // No separator is left before i: the rest maps one to one where it stands, and a text
    // without any character to map is left as it is.
    const char16_t *r = reinterpret_cast<const char16_t *>(text.constData());
    char16_t *w = nullptr;
    for (qsizetype p = 0; p < i; ++p) {
        if (!standsForOther(r[p]))
            continue;
        if (r[p] == kParagraphSeparator)
            return false;
        if (!w) {
            w = reinterpret_cast<char16_t *>(text.data());
            r = w;
        }
        w[p] = documentCharacter(r[p]);
    }
    return true;
}

qsizetype countSeparators(const QString &text)
{
    return std::count(text.cbegin(), text.cend(), QChar(kParagraphSeparator));
}

// Where the block of an over-long line that starts at `from` ends: after the last '>' or blank
// between half and three quarters of the bound from it, where the widget's wrapping would
// break too, else at three quarters of the bound, never inside a surrogate pair. The line's
// end must lie further than the bound.
qsizetype divisionEnd(const QChar *text, qsizetype from, int bound)
{
    const qsizetype target = from + bound * 3 / 4;
    for (qsizetype at = target; at > from + bound / 2; --at) {
        if (text[at - 1] == u'>' || text[at - 1] == u' ')
            return at;
    }
    return text[target - 1].isHighSurrogate() ? target - 1 : target;
}

// Divides the lines of widget text that are longer than `bound` with block separators, and
// lists the numbers of the blocks behind them, in order. Text without such a line is left as
// it is.
void divideLongLines(QString &text, int bound, std::vector<int> &joins)
{
    const QChar separator(kParagraphSeparator);
    const qsizetype n = text.size();
    // The end of the line that starts at `from`: its separator, or the end of the text.
    const auto lineEnd = [&text, separator, n](qsizetype from) {
        const qsizetype at = text.indexOf(separator, from);
        return at < 0 ? n : at;
    };
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype end = lineEnd(lineStart);
        if (end - lineStart > bound)
            break;
        if (end == n)
            return;
        lineStart = end + 1;
    }

    const QChar *d = text.constData();
    QString divided;
    divided.reserve(n + n / (bound / 2) + 1);
    int block = 0;
    for (lineStart = 0; lineStart <= n;) {
        const qsizetype end = lineEnd(lineStart);
        qsizetype from = lineStart;
        while (end - from > bound) {
            const qsizetype at = divisionEnd(d, from, bound);
            divided.append(d + from, at - from);
            divided.append(separator);
            joins.push_back(++block);
            from = at;
        }
        divided.append(d + from, end - from);
        if (end < n) {
            divided.append(separator);
            ++block;
        }
        lineStart = end + 1;
    }
    text = std::move(divided);
}

} // namespace

QString EditorBox::toDocumentText(QString text)
{
    expandToDocumentText(text, countSeparators(text));
    return text;
}

QString EditorBox::text() const
{
    const QTextDocument *doc = document();
    QString text = doc->toRawText();
    const qsizetype joins = joinCount();
    if (joins > 0) {
        // The joins go first, each run between them moved at once.
        char16_t *d = reinterpret_cast<char16_t *>(text.data());
        qsizetype read = 0;
        qsizetype write = 0;
        QTextBlock block = doc->findBlockByNumber(m_joins.front());
        int at = m_joins.front();
        for (const int number : m_joins) {
            for (; at < number; ++at)
                block = block.next();
            const qsizetype separator = block.position() - 1;
            std::memmove(d + write, d + read, size_t(separator - read) * sizeof(char16_t));
            write += separator - read;
            read = separator + 1;
        }
        std::memmove(d + write, d + read, size_t(text.size() - read) * sizeof(char16_t));
        text.truncate(write + text.size() - read);
    }
    // Every block but the first is preceded by one separator, so the count needs no scan.
    expandToDocumentText(text, doc->blockCount() - 1 - joins);
    return text;
}

void EditorBox::setText(QString text)
{
    m_mayHoldStandIns = false;
    QString widgetText = toWidgetText(std::move(text), &m_mayHoldStandIns);
    std::vector<int> joins;
    divideLongLines(widgetText, m_blockBound, joins);
    m_settingText = true;
    setPlainText(widgetText);
    if (!joins.empty()) {
        // Marking the joins is no step the user could undo, and the widget lays the blocks
        // out once, at the end.
        QTextDocument *doc = document();
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        QTextBlock block = doc->firstBlock();
        QTextBlockFormat join = block.blockFormat();
        join.setProperty(kJoinProperty, true);
        int number = 0;
        for (const int target : joins) {
            for (; number < target; ++number)
                block = block.next();
            cursor.setPosition(block.position());
            cursor.setBlockFormat(join);
        }
        cursor.endEditBlock();
        doc->setUndoRedoEnabled(true);
    }
    m_settingText = false;
    m_joins = std::move(joins);
    m_joinsBlockCount = document()->blockCount();
    m_changedAt.clear();
}

bool EditorBox::isEmpty() const
{
    return document()->characterCount() <= 1;
}

qsizetype EditorBox::length() const
{
    const QTextDocument *doc = document();
    return qsizetype(doc->characterCount()) - 1 + doc->blockCount() - 1 - 2 * joinCount();
}

QString EditorBox::selectedText() const
{
    const QTextCursor cursor = caretCursor();
    QString text = cursor.selectedText();
    if (joinCount() > 0 && !text.isEmpty()) {
        const QTextDocument *doc = document();
        const int start = cursor.selectionStart();
        const int first = doc->findBlock(start).blockNumber();
        const int last = doc->findBlock(cursor.selectionEnd()).blockNumber();
        auto join = std::upper_bound(m_joins.cbegin(), m_joins.cend(), last);
        const auto end = std::upper_bound(m_joins.cbegin(), m_joins.cend(), first);
        while (join != end) {
            --join;
            text.remove(doc->findBlockByNumber(*join).position() - 1 - start, 1);
        }
    }
    return toDocumentText(text);
}

void EditorBox::insert(const QString &text)
{
    // The insertion and the joining of a line break it completes are one undo step.
    EditBlock block(this);
    QTextCursor cursor = caretCursor();
    const int start = cursor.selectionStart();
    const int firstBlock = document()->findBlock(start).blockNumber();
    noteWrapBefore(start);
    insertWidgetText(cursor, toWidgetText(text, &m_mayHoldStandIns));
    const int end = cursor.position();
    placeCaret(cursor);
    // The text's ends may meet a lone CR before or a lone LF behind it.
    m_changedAt.append(start);
    m_changedAt.append(end);
    joinSplitLineBreaks();
    divideLongBlocks(firstBlock, caretCursor().blockNumber() + 1);
}

qsizetype EditorBox::selectionStart() const
{
    return toDocumentOffset(caretCursor().selectionStart());
}

qsizetype EditorBox::selectionLength() const
{
    const QTextCursor cursor = caretCursor();
    return toDocumentOffset(cursor.selectionEnd()) - toDocumentOffset(cursor.selectionStart());
}

qsizetype EditorBox::anchorOffset() const
{
    return toDocumentOffset(caretCursor().anchor());
}

qsizetype EditorBox::caretOffset() const
{
    return toDocumentOffset(caretCursor().position());
}

void EditorBox::setSelection(qsizetype anchor, qsizetype caret)
{
    QTextCursor cursor(document());
    cursor.setPosition(toWidgetPosition(anchor));
    cursor.setPosition(toWidgetPosition(caret), QTextCursor::KeepAnchor);
    placeCaret(cursor);
}

// A block's document offset: its position, plus one for every CR LF before it, less one for
// every join before it; the separators before it are its number.
qsizetype EditorBox::toDocumentOffset(int widgetPosition) const
{
    const int number = document()->findBlock(widgetPosition).blockNumber();
    return qsizetype(widgetPosition) + number - 2 * qsizetype(joinsUpTo(number));
}

int EditorBox::toWidgetPosition(qsizetype documentOffset) const
{
    const QTextDocument *doc = document();
    const qsizetype offset = qBound(qsizetype(0), documentOffset, length());
    const auto documentStart = [this, doc](int number) {
        return qsizetype(doc->findBlockByNumber(number).position()) + number - 2 * qsizetype(joinsUpTo(number));
    };
    // The last block whose document start is at or before the offset: at a join, the block
    // behind it.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (documentStart(middle) <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const qsizetype intoBlock = offset - documentStart(low);
    return block.position() + int(qMin(intoBlock, qsizetype(block.length() - 1)));
}

void EditorBox::noteChange(int position, int removed, int added)
{
    if (m_settingText)
        return;
    updateJoins(position, added);
    if (m_joining)
        return;
    const int delta = added - removed;
    for (int &at : m_changedAt) {
        if (at > position)
            at = qMax(position, at + delta);
    }
    m_changedAt.append(position);
    m_changedAt.append(position + added);
    // Edits that come through none of the paths above (accessibility, a platform input method)
    // are settled once control is back in the event loop.
    if (!m_joinQueued) {
        m_joinQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_joinQueued = false;
            joinSplitLineBreaks();
        }, Qt::QueuedConnection);
    }
}

// Where an edit brought a lone CR and a lone LF together they are one CR LF: turn them into
// the widget's line break, so that the widget always holds the one mapping of its document.
// A caret between the two stands at the pair's start afterwards. Called inside the edit block
// of the edit, the joining is part of its undo step.
void EditorBox::joinSplitLineBreaks()
{
    if (m_changedAt.isEmpty())
        return;
    QVector<int> positions;
    positions.swap(m_changedAt);
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());

    QTextDocument *doc = document();
    m_joining = true;
    const int end = doc->characterCount() - 1;
    for (const int at : positions) {
        if (at <= 0 || at >= end)
            continue;
        // Joins between the two stand for nothing: they go with the pair.
        int left = at;
        for (QTextBlock block = doc->findBlock(left); left == block.position() && left > 0 && isJoin(block);
             block = block.previous())
            --left;
        int right = at;
        for (QTextBlock block = doc->findBlock(right); right == block.position() + block.length() - 1 && right < end
                                                        && isJoin(block.next());
             block = block.next())
            ++right;
        if (left <= 0 || right >= end || doc->characterAt(left - 1) != QChar(kLoneCr)
            || doc->characterAt(right) != QChar(kLineSeparator))
            continue;
        QTextCursor caret = caretCursor();
        const int removed = right + 1 - (left - 1) - 1;
        const auto moved = [left, right, removed](int p) {
            return p > right ? p - removed : (p >= left ? left - 1 : p);
        };
        const int anchor = moved(caret.anchor());
        const int position = moved(caret.position());

        QTextCursor join(doc);
        join.setPosition(left - 1);
        join.setPosition(right + 1, QTextCursor::KeepAnchor);
        insertWidgetText(join, QString(QChar(kParagraphSeparator)));

        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        placeCaret(caret);
    }
    m_joining = false;
}

// The stand-ins for CR and NUL are drawn as the visible marks U+240D and U+2400, over the
// glyph the font gives them, in the blocks the painted area touches.
void EditorBox::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!m_mayHoldStandIns)
        return;
    const QRect area = event->rect();
    const QTextCursor cursor = textCursor();
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    const QPointF offset = contentOffset();
    QPainter painter(viewport());
    bool painting = false;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > area.bottom())
            break;
        if (box.bottom() < area.top() || !block.isVisible())
            continue;
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c != kLoneCr && c != kNul)
                continue;
            const QTextLine line = layout->lineForTextPosition(i);
            if (!line.isValid())
                continue;
            const qreal left = line.cursorToX(i);
            const qreal right = line.cursorToX(i + 1);
            const QRectF glyph(box.left() + qMin(left, right), box.top() + line.y(), qAbs(right - left), line.height());
            if (!glyph.intersects(area))
                continue;
            if (!painting) {
                painting = true;
                painter.setFont(font());
            }
            const int at = block.position() + i;
            const bool selected = at >= selectionStart && at < selectionEnd;
            painter.fillRect(glyph, palette().brush(selected ? QPalette::Highlight : QPalette::Base));
            painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(QPointF(glyph.left(), glyph.top() + line.ascent()),
                             QString(QChar(c == kLoneCr ? kCrMark : kNulMark)));
        }
    }
}

bool EditorBox::isJoin(const QTextBlock &block) const
{
    return block.blockFormat().boolProperty(kJoinProperty);
}

void EditorBox::markJoin(const QTextBlock &block, bool join)
{
    QTextBlockFormat format = block.blockFormat();
    if (join)
        format.setProperty(kJoinProperty, true);
    else
        format.clearProperty(kJoinProperty);
    QTextCursor cursor(document());
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

// The joins before and at block `blockNumber`. The table follows every change the document
// reports; inside an edit block, where the document reports changes only at its end, it is
// rebuilt when the number of blocks disagrees.
int EditorBox::joinsUpTo(int blockNumber) const
{
    if (m_joinsBlockCount != document()->blockCount())
        rebuildJoins();
    return int(std::upper_bound(m_joins.cbegin(), m_joins.cend(), blockNumber) - m_joins.cbegin());
}

qsizetype EditorBox::joinCount() const
{
    if (m_joinsBlockCount != document()->blockCount())
        rebuildJoins();
    return qsizetype(m_joins.size());
}

void EditorBox::rebuildJoins() const
{
    m_joins.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (isJoin(block))
            m_joins.push_back(block.blockNumber());
    }
    m_joinsBlockCount = document()->blockCount();
}

// A change from `position` on, `added` characters long now: the blocks it touched are read
// again, those behind it renumbered. Undo and redo come this way too.
void EditorBox::updateJoins(int position, int added)
{
    const QTextDocument *doc = document();
    const int count = doc->blockCount();
    const int end = qMin(position + added, doc->characterCount() - 1);
    const QTextBlock firstBlock = doc->findBlock(position);
    const int first = firstBlock.blockNumber();
    const int last = doc->findBlock(end).blockNumber();
    const int shift = count - m_joinsBlockCount;
    std::vector<int> touched;
    QTextBlock block = firstBlock;
    for (int number = first; number <= last && block.isValid(); ++number, block = block.next()) {
        if (isJoin(block))
            touched.push_back(number);
    }
    auto from = std::lower_bound(m_joins.begin(), m_joins.end(), first);
    const auto to = std::upper_bound(from, m_joins.end(), last - shift);
    // Typing within a block changes neither the joins nor the numbers behind it.
    if (shift == 0 && std::equal(from, to, touched.cbegin(), touched.cend()))
        return;
    from = m_joins.erase(from, to);
    for (auto it = from; it != m_joins.end(); ++it)
        *it += shift;
    m_joins.insert(from, touched.cbegin(), touched.cend());
    m_joinsBlockCount = count;
}

// Removes the selection. A removal from the start of a block into a later one leaves the
// merged block with the later block's format: it gets back the first block's join mark.
void EditorBox::removeSelection(QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const QTextBlock first = document()->findBlock(start);
    const bool spans = start == first.position() && cursor.selectionEnd() >= first.position() + first.length();
    const bool join = spans && isJoin(first);
    cursor.removeSelectedText();
    if (spans) {
        const QTextBlock merged = document()->findBlock(start);
        if (isJoin(merged) != join)
            markJoin(merged, join);
    }
}

// Inserts widget text at the cursor, over its selection. The blocks the text makes take the
// format of the block it goes into; behind a line break of the text they are no joins. The
// caller divides what grew too long once the line breaks are joined, as dividing moves the
// positions behind it.
void EditorBox::insertWidgetText(QTextCursor &cursor, const QString &widgetText)
{
    removeSelection(cursor);
    const QTextBlock into = cursor.block();
    const int intoNumber = into.blockNumber();
    const bool joined = isJoin(into);
    QTextBlockFormat plain = into.blockFormat();
    plain.clearProperty(kJoinProperty);
    cursor.insertText(widgetText);
    const int lastNumber = cursor.blockNumber();
    if (joined && lastNumber > intoNumber) {
        QTextCursor made(document());
        made.setPosition(document()->findBlockByNumber(intoNumber + 1).position());
        made.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        made.setBlockFormat(plain);
    }
}

// Where the widget wrapped the screen line that holds `position`, when that line is not its
// block's first: an edit at `position` leaves that place and everything before it as it was.
void EditorBox::noteWrapBefore(int position)
{
    m_wrapAt = -1;
    // Inside a command's edit block the layout may already be out of date.
    if (m_editDepth > 1)
        return;
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() < 2)
        return;
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (line.isValid() && line.textStart() > 0)
        m_wrapAt = block.position() + line.textStart();
}

// Divides every block from `firstBlock` to `lastBlock` that is longer than the bound, inside
// the edit that made it so: first where the widget wrapped the line that is being typed into
// (m_wrapAt), so that nothing on the screen moves, then after a '>' or a blank.
void EditorBox::divideLongBlocks(int firstBlock, int lastBlock)
{
    QTextDocument *doc = document();
    lastBlock = qMin(lastBlock, doc->blockCount() - 1);
    QTextBlock block = doc->findBlockByNumber(lastBlock);
    for (int number = lastBlock; number >= firstBlock && block.isValid(); --number, block = block.previous()) {
        if (block.length() - 1 <= m_blockBound)
            continue;
        const QString text = block.text();
        std::vector<qsizetype> ends;
        qsizetype from = 0;
        const qsizetype wrap = m_wrapAt - block.position();
        if (wrap >= m_blockBound / 4 && wrap <= m_blockBound && wrap < text.size()) {
            ends.push_back(wrap);
            from = wrap;
        }
        while (text.size() - from > m_blockBound) {
            from = divisionEnd(text.constData(), from, m_blockBound);
            ends.push_back(from);
        }
        QTextBlockFormat join = block.blockFormat();
        join.setProperty(kJoinProperty, true);
        QTextCursor cursor(doc);
        for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
            cursor.setPosition(block.position() + int(*end));
            cursor.insertBlock(join);
        }
    }
    m_wrapAt = -1;
}

void EditorBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Enter and Shift+Enter both end the line with CR LF.
        if (!isReadOnly())
            insert(QStringLiteral("\r\n"));
        event->accept();
        return;
    }
    // The keys that delete are done here, so that the deletion and the joining of the line
    // break it may complete are one undo step, and so is typing over a selection or into a
    // block about to pass the bound, with the division. The rest of typing (which the widget
    // groups into one step for a run of keys) is the widget's own.
    if (!isReadOnly() && (deleteByKey(event) || typeByKey(event))) {
        event->accept();
        return;
    }
    // A move left or right that only crossed a join has not moved in the document: it goes on.
    const bool sideways = (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && joinCount() > 0;
    const int before = textCursor().position();
    const qsizetype beforeOffset = sideways ? caretOffset() : 0;
    QPlainTextEdit::keyPressEvent(event);
    joinSplitLineBreaks();
    for (int i = 0; sideways && i < 2 && textCursor().position() != before && caretOffset() == beforeOffset; ++i)
        QPlainTextEdit::keyPressEvent(event);
}

// Whether the key types text (the widget then inserts it).
bool EditorBox::isTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t')
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Deletes as the widget's own Backspace, Delete, Ctrl+Backspace, Ctrl+Delete and cut keys do.
// At a join they delete the document's character beside it.
bool EditorBox::deleteByKey(QKeyEvent *event)
{
    // Typed text is no deleting key, and is told apart without looking up key bindings.
    if (isTypedText(event))
        return false;
    const bool backspace = event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    const bool forward = event->matches(QKeySequence::Delete);
    QTextCursor::MoveOperation word = QTextCursor::NoMove;
    if (event->matches(QKeySequence::DeleteStartOfWord))
        word = QTextCursor::PreviousWord;
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        word = QTextCursor::NextWord;
    if (event->matches(QKeySequence::Cut)) {
        removeSelectionByUser(true);
        return true;
    }
    if (!backspace && !forward && word == QTextCursor::NoMove)
        return false;

    QTextCursor cursor = textCursor();
    EditBlock block(this);
    if (!cursor.hasSelection()) {
        const bool back = backspace || word == QTextCursor::PreviousWord;
        while (back && cursor.atBlockStart() && isJoin(cursor.block()))
            cursor.setPosition(cursor.position() - 1);
        while (!back && cursor.atBlockEnd() && isJoin(cursor.block().next()))
            cursor.setPosition(cursor.position() + 1);
        if (word != QTextCursor::NoMove)
            cursor.movePosition(word, QTextCursor::KeepAnchor);
        else if (back && cursor.atBlockStart())
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        else if (!back && cursor.atBlockEnd())
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    if (cursor.hasSelection())
        removeSelection(cursor);
    else if (backspace)
        cursor.deletePreviousChar();
    else
        cursor.deleteChar();
    settleRemoval(cursor);
    return true;
}

// Types a key's text over the selection, or into a block that it takes past the bound.
bool EditorBox::typeByKey(QKeyEvent *event)
{
    if (!isTypedText(event))
        return false;
    const QString text = event->text();
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() && cursor.block().length() - 1 + text.size() <= m_blockBound)
        return false;
    EditBlock block(this);
    noteWrapBefore(cursor.selectionStart());
    insertWidgetText(cursor, text);
    divideLongBlocks(cursor.blockNumber(), cursor.blockNumber());
    placeCaret(cursor);
    return true;
}

// The widget's cut and delete, with the joins kept as they were.
void EditorBox::removeSelectionByUser(bool copyFirst)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || isReadOnly())
        return;
    if (copyFirst)
        copy();
    EditBlock block(this);
    removeSelection(cursor);
    settleRemoval(cursor);
}

// After a removal that left the cursor where it was: the caret goes there, a CR and an LF that
// met become one line break, and a block made of two (a line break deleted) is divided again.
void EditorBox::settleRemoval(const QTextCursor &cursor)
{
    placeCaret(cursor);
    m_changedAt.append(cursor.position());
    joinSplitLineBreaks();
    const int merged = caretCursor().blockNumber();
    divideLongBlocks(merged, merged);
}

void EditorBox::inputMethodEvent(QInputMethodEvent *event)
{
    QPlainTextEdit::inputMethodEvent(event);
    joinSplitLineBreaks();
}

void EditorBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The widget's own menu, run to its end here so that its edits are settled at once.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    const struct {
        const char *name;
        bool copyFirst;
    } removals[] = {{"edit-cut", true}, {"edit-delete", false}};
    for (const auto &[name, copyFirst] : removals) {
        if (QAction *action = menu->findChild<QAction *>(QString::fromLatin1(name))) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this, copy = copyFirst] { removeSelectionByUser(copy); });
        }
    }
    menu->exec(event->globalPos());
    menu.reset();
    joinSplitLineBreaks();
}

// A move by drag and drop inside the box removes the dragged text in the widget's own edit. A
// removal from the start of a block gets back the join mark of that block as the removals of
// this class do (removeSelection), in the same edit when it comes before the insertion.
void EditorBox::dropEvent(QDropEvent *event)
{
    const QTextCursor dragged = textCursor();
    const int start = dragged.selectionStart();
    const QTextBlock first = document()->findBlock(start);
    if (dragged.hasSelection() && start == first.position()
        && dragged.selectionEnd() >= first.position() + first.length()) {
        m_dragged = dragged;
        m_draggedStart = QTextCursor(document());
        m_draggedStart.setPosition(start);
        m_draggedStartJoin = isJoin(first);
    }
    QPlainTextEdit::dropEvent(event);
    settleDraggedStart();
    m_dragged = QTextCursor();
    m_draggedStart = QTextCursor();
    joinSplitLineBreaks();
}

void EditorBox::settleDraggedStart()
{
    // Still selected: not removed, or not yet.
    if (m_draggedStart.isNull() || m_dragged.hasSelection())
        return;
    const QTextBlock merged = m_draggedStart.block();
    if (m_draggedStart.position() == merged.position() && isJoin(merged) != m_draggedStartJoin)
        markJoin(merged, m_draggedStartJoin);
    divideLongBlocks(merged.blockNumber(), merged.blockNumber());
    m_draggedStart = QTextCursor();
}

QMimeData *EditorBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedText());
    return data;
}

bool EditorBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void EditorBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    settleDraggedStart();
    insert(source->text());
}

// Inside an edit block the widget's own caret is not moved: the text document lays the
// changed blocks out again only once the block ends, and the widget would measure the caret in
// a stale layout. The caret is kept aside and placed, and brought into view, at the end.
QTextCursor EditorBox::caretCursor() const
{
    return m_pendingCaret.isNull() ? textCursor() : m_pendingCaret;
}

void EditorBox::placeCaret(const QTextCursor &cursor)
{
    if (m_editDepth > 0) {
        m_pendingCaret = cursor;
        return;
    }
    setTextCursor(cursor);
}

EditorBox::EditBlock::EditBlock(EditorBox *box)
    : m_box(box)
    , m_cursor(box->document())
{
    m_cursor.beginEditBlock();
    ++m_box->m_editDepth;
}

EditorBox::EditBlock::~EditBlock()
{
    m_cursor.endEditBlock();
    if (--m_box->m_editDepth > 0 || m_box->m_pendingCaret.isNull())
        return;
    const QTextCursor caret = m_box->m_pendingCaret;
    m_box->m_pendingCaret = QTextCursor();
    // Placing the caret brings it into view.
    m_box->setTextCursor(caret);
}

} // namespace bp
