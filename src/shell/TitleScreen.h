#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace bp {

// The title screen: the title picture, the version label and the one "OK".
class TitleScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TitleScreen(QWidget *parent = nullptr);

    // The design size of the client area.
    QSize sizeHint() const override;

    QLabel *Image1() const { return m_Image1; }
    QLabel *Label1() const { return m_Label1; }
    QPushButton *cmdOK() const { return m_cmdOK; }

    static constexpr int kClientWidth = 8655, kClientHeight = 4815;
    static constexpr int kLeft = 2070, kTop = 1500;

private:
    QLabel *m_Image1;
    QLabel *m_Label1;
    QPushButton *m_cmdOK;
};

} // namespace bp
