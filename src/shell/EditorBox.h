#pragma once

#include <QPlainTextEdit>
#include <QVector>

#include <vector>

namespace bp {

// The editor box. It holds the document: a string in which a line break is CR LF and the caret
// and selection are offsets into that string. Everything outside this class speaks only those
// terms; inside, the widget's own alphabet is mapped one to one:
//
//   document      widget
//   CR LF         block separator (U+2029)
//   lone LF       line separator (U+2028), shown as a line break
//   lone CR       U+FDD2, a noncharacter, drawn as the mark U+240D
//   NUL           U+FDD3, a noncharacter, drawn as the mark U+2400
//   a join        block separator of a block whose format is marked as a join: nothing
//
// A line longer than the block bound is held as several blocks, so that a key lays out one
// short block however long its line; the separators between them are joins, which stand for
// no character and look like the widget's own wrapping. An offset inside a CR LF pair stands
// for the pair's start; an offset at a join stands for the start of the block behind it.
class EditorBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit EditorBox(QWidget *parent = nullptr);

    // The whole document.
    QString text() const;
    // Replaces the whole document; the caret goes to the start with nothing selected.
    void setText(QString text);
    bool isEmpty() const;
    qsizetype length() const;

    QString selectedText() const;
    // Replaces the selection, or goes in at the caret; the caret ends behind the text.
    void insert(const QString &text);

    qsizetype selectionStart() const;
    qsizetype selectionLength() const;
    qsizetype anchorOffset() const;
    qsizetype caretOffset() const;
    // Selects from anchor to caret (document offsets, clamped to the document).
    void setSelection(qsizetype anchor, qsizetype caret);

    // The longest block, in characters; lines that grow past it are divided. Takes effect for
    // the texts set and the edits made afterwards.
    void setBlockBound(int characters) { m_blockBound = qMax(characters, 8); }
    // About the longest block whose layout a key costs no more than in a page of ordinary lines.
    static constexpr int kDefaultBlockBound = 128;
    int blockBound() const { return m_blockBound; }

    // Groups the insertions of one command into one undo step.
    class EditBlock
    {
    public:
        explicit EditBlock(EditorBox *box);
        ~EditBlock();
        EditBlock(const EditBlock &) = delete;
        EditBlock &operator=(const EditBlock &) = delete;

    private:
        EditorBox *m_box;
        QTextCursor m_cursor;
    };

    // Sets *standIns when the text holds a lone CR or NUL.
    static QString toWidgetText(QString documentText, bool *standIns = nullptr);
    static QString toDocumentText(QString widgetText);

    // The widget's stand-ins for a lone CR and for NUL: noncharacters, which never occur in
    // interchanged text, and which the text document does not reserve for itself.
    static constexpr char16_t kLoneCr = 0xFDD2;
    static constexpr char16_t kNul = 0xFDD3;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    qsizetype toDocumentOffset(int widgetPosition) const;
    int toWidgetPosition(qsizetype documentOffset) const;
    void noteChange(int position, int removed, int added);
    void joinSplitLineBreaks();
    bool deleteByKey(QKeyEvent *event);
    bool typeByKey(QKeyEvent *event);
    static bool isTypedText(const QKeyEvent *event);
    void removeSelectionByUser(bool copyFirst);
    void settleRemoval(const QTextCursor &cursor);

    bool isJoin(const QTextBlock &block) const;
    void markJoin(const QTextBlock &block, bool join);
    int joinsUpTo(int blockNumber) const;
    qsizetype joinCount() const;
    void rebuildJoins() const;
    void updateJoins(int position, int added);
    void removeSelection(QTextCursor &cursor);
    void insertWidgetText(QTextCursor &cursor, const QString &widgetText);
    void divideLongBlocks(int firstBlock, int lastBlock);
    void noteWrapBefore(int position);
    void settleDraggedStart();
    QTextCursor caretCursor() const;
    void placeCaret(const QTextCursor &cursor);

    QVector<int> m_changedAt;
    bool m_joining = false;
    bool m_joinQueued = false;
    int m_editDepth = 0;
    QTextCursor m_pendingCaret;
    // The numbers of the blocks whose separator before them is a join, in order, for the
    // document as it had m_joinsBlockCount blocks; rebuilt when the count disagrees.
    mutable std::vector<int> m_joins;
    mutable int m_joinsBlockCount = 1;
    bool m_settingText = false;
    // Whether a lone CR or NUL went in since the text was last set: only then are marks drawn.
    bool m_mayHoldStandIns = false;
    int m_blockBound = kDefaultBlockBound;
    // The widget position where the screen line being edited began, or -1.
    int m_wrapAt = -1;
    // While a drop runs: the dragged selection, and its start with the join mark it had.
    QTextCursor m_dragged;
    QTextCursor m_draggedStart;
    bool m_draggedStartJoin = false;
};

} // namespace bp
