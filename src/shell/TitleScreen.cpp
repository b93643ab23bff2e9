#include "shell/TitleScreen.h"

#include "shell/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace bp {

TitleScreen::TitleScreen(QWidget *parent)
    : QWidget(parent)
    , m_Image1(new QLabel(this))
    , m_Label1(new QLabel(QStringLiteral("Version " BP_VERSION), this))
    , m_cmdOK(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmTitle"));
    setFixedSize(twipsSize(kClientWidth, kClientHeight));

    m_Image1->setObjectName(QStringLiteral("Image1"));
    m_Image1->setPixmap(QPixmap(QStringLiteral(":/title.png")));
    m_Image1->setGeometry(twipsRect(0, 0, 8640, 4800));
    m_Image1->setFocusPolicy(Qt::NoFocus);

    // The label lies over the picture's lower right part; it grows leftwards when the system
    // font needs more room than the design gives it, so that its text shows whole.
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setAutoFillBackground(true);
    QPalette labelPalette = m_Label1->palette();
    labelPalette.setColor(QPalette::Window, Qt::white);
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    m_Label1->setPalette(labelPalette);
    QRect labelRect = twipsRect(5715, 4470, 1035, 240);
    const QFontMetrics metrics(m_Label1->font());
    // A label draws its text a few pixels in from its edges.
    constexpr int kLabelMargins = 4;
    const int needWidth = metrics.horizontalAdvance(m_Label1->text()) + kLabelMargins;
    const int needHeight = metrics.height();
    if (needWidth > labelRect.width())
        labelRect.setLeft(labelRect.right() + 1 - needWidth);
    if (needHeight > labelRect.height())
        labelRect.setTop(labelRect.bottom() + 1 - needHeight);
    m_Label1->setGeometry(labelRect);

    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(7080, 2880, 1335, 615));
    // "OK" is the default button and the title screen's only control: it holds the focus, and
    // Enter presses it.
    m_cmdOK->setDefault(true);
    m_cmdOK->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_cmdOK);
}

QSize TitleScreen::sizeHint() const
{
    return minimumSize();
}

} // namespace bp
