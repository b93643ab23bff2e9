#pragma once

#include <QWidget>

namespace bp {

class EditorBox;

// The document window: the form that holds the editor box and nothing else.
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentWindow(QWidget *parent = nullptr);

    // The design size of the client area.
    QSize sizeHint() const override;

    EditorBox *MainWin() const { return m_MainWin; }

    // Design client area and position in the frame's client area, in twips.
    static constexpr int kClientWidth = 9090, kClientHeight = 6870;
    static constexpr int kLeft = 2775, kTop = 1155;

    // Lays the editor box out for the window's outer size: the outer size less 150 twips across
    // and 450 down, at 15, 15; never more than the client area shows, never less than nothing.
    void applyResizeRule(const QSize &outerSize);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    EditorBox *m_MainWin;
};

} // namespace bp
