#include "shell/EditorBox.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace bp {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kReplacement = 0xFFFD;

bool isCr(char16_t c)
{
    return c == u'\r' || c == EditorBox::kLoneCr;
}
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

// Maps document text into the widget's alphabet, in place. The four characters that stand for
// line breaks, CR and NUL inside the widget are taken for what they stand for when they arrive
// from outside (pasted text), and the two characters the text document reserves for its own
// frames are replaced, so that every widget character is one document character or one CR LF.
QString EditorBox::toWidgetText(QString text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x20 ? (c == u'\r' || c == u'\n' || c == 0)
                     : (c == 0xFDD0 || c == 0xFDD1 || (c == kLoneCr && i + 1 < n && isLf(src[i + 1]))))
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
        case kLoneCr:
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
        case 0xFDD0:
        case 0xFDD1:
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

// The characters that stand for something else inside the widget all lie in U+2028..U+240D.
bool standsForOther(char16_t c)
{
    return char16_t(c - kLineSeparator) <= EditorBox::kLoneCr - kLineSeparator;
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
    if (!expandToDocumentText(text, document()->blockCount() - 1))
        text = toDocumentText(document()->toRawText());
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
    return toDocumentText(textCursor().selectedText());
}

void EditorBox::insert(const QString &text)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(toWidgetText(text));
    const int end = cursor.position();
    setTextCursor(cursor);
    // The text's ends may meet a lone CR before or a lone LF behind it.
    m_changedAt.append(start);
    m_changedAt.append(end);
    joinSplitLineBreaks();
}

qsizetype EditorBox::selectionStart() const
{
    return toDocumentOffset(textCursor().selectionStart());
}

qsizetype EditorBox::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return toDocumentOffset(cursor.selectionEnd()) - toDocumentOffset(cursor.selectionStart());
}

qsizetype EditorBox::anchorOffset() const
{
    return toDocumentOffset(textCursor().anchor());
}

qsizetype EditorBox::caretOffset() const
{
    return toDocumentOffset(textCursor().position());
}

void EditorBox::setSelection(qsizetype anchor, qsizetype caret)
{
    QTextCursor cursor(document());
    cursor.setPosition(toWidgetPosition(anchor));
    cursor.setPosition(toWidgetPosition(caret), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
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
// A caret between the two stands at the pair's start afterwards.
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
        QTextCursor caret = textCursor();
        const auto moved = [at](int p) { return p > at ? p - 1 : (p == at ? at - 1 : p); };
        const int anchor = moved(caret.anchor());
        const int position = moved(caret.position());

        QTextCursor join(doc);
        join.setPosition(at - 1);
        join.setPosition(at + 1, QTextCursor::KeepAnchor);
        join.joinPreviousEditBlock();
        join.insertText(QString(QChar(kParagraphSeparator)));
        join.endEditBlock();

        caret.setPosition(anchor);
        caret.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(caret);
    }
    m_joining = false;
}

void EditorBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Enter and Shift+Enter both end the line with CR LF.
        if (!isReadOnly()) {
            insert(QStringLiteral("\r\n"));
            ensureCursorVisible();
        }
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    joinSplitLineBreaks();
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
    ensureCursorVisible();
}

EditorBox::EditBlock::EditBlock(EditorBox *box)
    : m_cursor(box->document())
{
    m_cursor.beginEditBlock();
}

EditorBox::EditBlock::~EditBlock()
{
    m_cursor.endEditBlock();
}

} // namespace bp
