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

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kReplacement = 0xFFFD;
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
QString EditorBox::toWidgetText(QString text)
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
            }
            break;
        case u'\n':
            d[j++] = kLineSeparator;
            break;
        case 0:
            d[j++] = kNul;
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

} // namespace

QString EditorBox::toDocumentText(QString text)
{
    expandToDocumentText(text, countSeparators(text));
    return text;
}

QString EditorBox::text() const
{
    // Every block but the first is preceded by one separator, so the count needs no scan.
    QString text = document()->toRawText();
    expandToDocumentText(text, document()->blockCount() - 1);
    return text;
}

void EditorBox::setText(QString text)
{
    const QString widgetText = toWidgetText(std::move(text));
    setPlainText(widgetText);
    m_changedAt.clear();
}

bool EditorBox::isEmpty() const
{
    return document()->characterCount() <= 1;
}

qsizetype EditorBox::length() const
{
    const QTextDocument *doc = document();
    return qsizetype(doc->characterCount()) - 1 + doc->blockCount() - 1;
}

QString EditorBox::selectedText() const
{
    return toDocumentText(caretCursor().selectedText());
}

void EditorBox::insert(const QString &text)
{
    // The insertion and the joining of a line break it completes are one undo step.
    EditBlock block(this);
    QTextCursor cursor = caretCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(toWidgetText(text));
    const int end = cursor.position();
    placeCaret(cursor);
    // The text's ends may meet a lone CR before or a lone LF behind it.
    m_changedAt.append(start);
    m_changedAt.append(end);
    joinSplitLineBreaks();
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

qsizetype EditorBox::toDocumentOffset(int widgetPosition) const
{
    return qsizetype(widgetPosition) + document()->findBlock(widgetPosition).blockNumber();
}

int EditorBox::toWidgetPosition(qsizetype documentOffset) const
{
    const QTextDocument *doc = document();
    const qsizetype offset = qBound(qsizetype(0), documentOffset, length());
    // The last block whose document start (its position plus one for every CR LF before it)
    // is at or before the offset.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (qsizetype(doc->findBlockByNumber(middle).position()) + middle <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const qsizetype intoBlock = offset - (qsizetype(block.position()) + low);
    return block.position() + int(qMin(intoBlock, qsizetype(block.length() - 1)));
}

void EditorBox::noteChange(int position, int removed, int added)
{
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
    for (const int at : positions) {
        if (at <= 0 || at >= doc->characterCount() - 1)
            continue;
        if (doc->characterAt(at - 1) != QChar(kLoneCr)
            || doc->characterAt(at) != QChar(kLineSeparator))
            continue;
        QTextCursor caret = caretCursor();
        const auto moved = [at](int p) { return p > at ? p - 1 : (p == at ? at - 1 : p); };
        const int anchor = moved(caret.anchor());
        const int position = moved(caret.position());

        QTextCursor join(doc);
        join.setPosition(at - 1);
        join.setPosition(at + 1, QTextCursor::KeepAnchor);
        join.insertText(QString(QChar(kParagraphSeparator)));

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
    // break it may complete are one undo step. Everything else, typing among it (which the
    // widget groups into one step for a run of keys), is the widget's own.
    if (!isReadOnly() && deleteByKey(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    joinSplitLineBreaks();
}

// Deletes as the widget's own Backspace, Delete, Ctrl+Backspace, Ctrl+Delete and cut keys do.
bool EditorBox::deleteByKey(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    const bool backspace = event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    const bool cutting = event->matches(QKeySequence::Cut);
    QTextCursor::MoveOperation word = QTextCursor::NoMove;
    if (event->matches(QKeySequence::DeleteStartOfWord))
        word = QTextCursor::PreviousWord;
    else if (event->matches(QKeySequence::DeleteEndOfWord))
        word = QTextCursor::NextWord;
    if (!backspace && !cutting && word == QTextCursor::NoMove && !event->matches(QKeySequence::Delete))
        return false;
    if (cutting) {
        if (!cursor.hasSelection())
            return true;
        copy();
    }
    EditBlock block(this);
    if (word != QTextCursor::NoMove && !cursor.hasSelection())
        cursor.movePosition(word, QTextCursor::KeepAnchor);
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else if (backspace)
        cursor.deletePreviousChar();
    else
        cursor.deleteChar();
    placeCaret(cursor);
    m_changedAt.append(cursor.position());
    joinSplitLineBreaks();
    return true;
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
    menu->exec(event->globalPos());
    menu.reset();
    joinSplitLineBreaks();
}

void EditorBox::dropEvent(QDropEvent *event)
{
    QPlainTextEdit::dropEvent(event);
    joinSplitLineBreaks();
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
