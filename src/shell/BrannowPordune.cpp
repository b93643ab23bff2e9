#include "shell/BrannowPordune.h"

#include "platform/Platform.h"
#include "shell/DocumentWindow.h"
#include "shell/EditorBox.h"
#include "shell/MenuTable.h"
#include "shell/ShortcutFilter.h"
#include "shell/TagPalette.h"
#include "shell/Texts.h"
#include "shell/TitleScreen.h"
#include "shell/Twips.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace bp {

namespace {

// A tool window's title bar is this many pixels lower than a document window's, and never lower
// than the smallest height given; its blank icon is as large as that height.
constexpr int kToolTitleBarShrink = 3;
constexpr int kToolTitleBarMinHeight = 16;

// Until the palette exists, the room its window's borders take beside its client area.
constexpr int kPaletteBorders = 8;
// The room left between the palette and the document window beside it.
constexpr int kDocumentWindowGap = 6;

// The style of a tool window's frame: the title bar of a tool window, a few pixels lower than a
// document window's.
class ToolWindowStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TitleBarHeight)
            return qMax(QProxyStyle::pixelMetric(metric, option, widget) - kToolTitleBarShrink,
                        kToolTitleBarMinHeight);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

BrannowPordune::BrannowPordune(Platform &platform, QWidget *parent)
    : QMainWindow(parent)
    , m_platform(platform)
    , m_workspace(new QMdiArea(this))
    , m_shortcutFilter(new ShortcutFilter(this))
    , m_toolWindowStyle(new ToolWindowStyle)
{
    m_toolWindowStyle->setParent(this);
    initResources();
    setObjectName(QStringLiteral("BrannowPordune"));
    setWindowTitle(texts::frameCaption);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

    m_workspace->setObjectName(QStringLiteral("workspace"));
    // A maximised document window must not make every dialog shown after it maximised too.
    m_workspace->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // The empty workspace takes the palette's colour for a multiple-document client area.
    m_workspace->setBackground(palette().brush(QPalette::Dark));
    m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_workspace);
    // The document window lies under the palette and the dialogs even while it is active, so
    // that they stay in sight while the user writes.
    connect(m_workspace, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // The workspace raises the window it activates once this signal has been handled.
        if (window && window == subWindowOf(m_DocWindow))
            QMetaObject::invokeMethod(window, &QWidget::lower, Qt::QueuedConnection);
    });

    buildMenus();
    for (const TagPalette::ButtonDesign &button : TagPalette::buttons())
        m_commands.addControl(QString::fromLatin1(button.name));
    m_platform.attach(this);

    // Restored, the frame's client area is 11955 x 6705 twips at 15, 1680 on the screen; it
    // starts maximised.
    setGeometry(QRect(twipsToPixels(15, 1680), twipsSize(11955, 6705)));
    setWindowState(Qt::WindowMaximized);

    // The program starts on the title screen.
    frmTitle();
}

BrannowPordune::~BrannowPordune() = default;

void BrannowPordune::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuRow &row : menuRows()) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        QMenu *parentMenu = row.parent ? menus.value(QString::fromLatin1(row.parent)) : nullptr;
        switch (row.kind) {
        case MenuRow::Menu: {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            break;
        }
        case MenuRow::Separator: {
            QAction *separator = parentMenu->addSeparator();
            separator->setObjectName(name);
            break;
        }
        case MenuRow::Item: {
            auto *action = new QAction(caption, this);
            action->setObjectName(name);
            if (row.shortcut) {
                const QKeySequence sequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText);
                action->setShortcut(sequence);
                action->setShortcutContext(Qt::ApplicationShortcut);
                m_shortcutFilter->addSequence(sequence);
            }
            m_commands.addControl(name);
            connect(action, &QAction::triggered, this, [this, name] { m_commands.run(name); });
            parentMenu->addAction(action);
            // The frame carries the item too, so that its shortcut lives as long as the frame
            // is shown, whatever becomes of the menu bar.
            addAction(action);
            break;
        }
        }
    }
}

QAction *BrannowPordune::menuAction(const QString &name) const
{
    return findChild<QAction *>(name);
}

QMenu *BrannowPordune::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QMdiSubWindow *BrannowPordune::subWindowOf(const QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

QMdiSubWindow *BrannowPordune::adopt(QWidget *form, ChildKind kind, const QString &caption,
                                     int left, int top)
{
    // The styles draw a close box only for a window with a system menu.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (kind == ChildKind::Document)
        flags |= Qt::WindowMaximizeButtonHint;

    // Added to the workspace before it takes the form, so that the frame measures its title
    // bar and borders for this workspace.
    auto *window = new QMdiSubWindow(nullptr, flags);
    m_workspace->addSubWindow(window);
    window->setWidget(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(form->objectName() + QStringLiteral("Frame"));
    window->setWindowTitle(caption);
    if (kind == ChildKind::ToolWindow) {
        // Tool windows bear a small title bar, with no icon.
        window->setStyle(m_toolWindowStyle);
        QPixmap blank(kToolTitleBarMinHeight, kToolTitleBarMinHeight);
        blank.fill(Qt::transparent);
        window->setWindowIcon(QIcon(blank));
    } else {
        window->setWindowIcon(windowIcon());
    }
    // Every form's size hint is its client area; the frame adds its title bar and borders.
    window->resize(window->sizeHint());
    if (kind != ChildKind::Document)
        window->setFixedSize(window->size());
    window->move(twipsToPixels(left, top));
    return window;
}

template <class Form>
Form *BrannowPordune::child(QPointer<Form> &slot, ChildKind kind)
{
    if (!slot) {
        Form *form = new Form;
        slot = form;
        adopt(form, kind, form->windowTitle(), Form::kLeft, Form::kTop);
        subWindowOf(form)->show();
    }
    return slot;
}

DocumentWindow *BrannowPordune::DocWindow()
{
    if (m_DocWindow)
        return m_DocWindow;
    // A command's touch brings the window up without taking the focus from the child window
    // that holds it; a command that wants the editor box focused says so itself.
    QPointer<QWidget> focused = QApplication::focusWidget();
    QPointer<QMdiSubWindow> focusedWindow;
    // Only a control counts: an active palette or a window frame holds no focus of its own.
    if (focused && (qobject_cast<QMdiSubWindow *>(focused) || focused->focusPolicy() == Qt::NoFocus))
        focused = nullptr;
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<QMdiSubWindow *>(w)) {
            if (window->mdiArea() == m_workspace)
                focusedWindow = window;
            break;
        }
    }
    DocumentWindow *window = child(m_DocWindow, ChildKind::Document);
    if (focusedWindow && focusedWindow->isVisible() && focused && focused->isVisible()) {
        m_workspace->setActiveSubWindow(focusedWindow);
        focused->setFocus(Qt::OtherFocusReason);
    }
    QMdiSubWindow *frame = subWindowOf(window);
    frame->setWindowTitle(texts::designCaption);
    // The design places the document window over the palette; it opens beside the palette
    // instead, as far right as the workspace lets it.
    const int paletteRight = m_Brannow ? subWindowOf(m_Brannow)->geometry().right()
                                       : twipsToPixels(TagPalette::kLeft + TagPalette::kClientWidth)
                                             + kPaletteBorders;
    const int room = m_workspace->viewport()->width() - frame->width();
    frame->move(qMax(0, qMin(paletteRight + kDocumentWindowGap, room)), frame->y());
    window->applyResizeRule(frame->size());
    return window;
}

EditorBox *BrannowPordune::MainWin()
{
    return DocWindow()->MainWin();
}

TagPalette *BrannowPordune::Brannow()
{
    const bool created = !m_Brannow;
    TagPalette *palette = child(m_Brannow, ChildKind::ToolWindow);
    if (created)
        connect(palette, &TagPalette::buttonClicked, this, [this](const QString &name) { m_commands.run(name); });
    return palette;
}

TitleScreen *BrannowPordune::frmTitle()
{
    const bool created = !m_frmTitle;
    TitleScreen *title = child(m_frmTitle, ChildKind::ToolWindow);
    if (created) {
        connect(title->cmdOK(), &QPushButton::clicked, this, &BrannowPordune::startUp);
        m_workspace->setActiveSubWindow(subWindowOf(title));
    }
    return title;
}

void BrannowPordune::startUp()
{
    showChild(Brannow());
    hideChild(frmTitle());
    startPage(texts::pageTemplate);
}

void BrannowPordune::addDialog(QWidget *form, int left, int top)
{
    adopt(form, ChildKind::Dialog, form->windowTitle(), left, top);
}

void BrannowPordune::showChild(QWidget *form)
{
    QMdiSubWindow *window = subWindowOf(form);
    if (!window)
        return;
    window->show();
    window->raise();
    m_workspace->setActiveSubWindow(window);
}

void BrannowPordune::hideChild(QWidget *form)
{
    if (QMdiSubWindow *window = subWindowOf(form))
        window->hide();
}

void BrannowPordune::focusEditor()
{
    DocumentWindow *window = DocWindow();
    m_workspace->setActiveSubWindow(subWindowOf(window));
    window->MainWin()->setFocus(Qt::OtherFocusReason);
}

void BrannowPordune::setDocumentCaption(const QString &caption)
{
    subWindowOf(DocWindow())->setWindowTitle(caption);
}

QString BrannowPordune::documentCaption()
{
    return subWindowOf(DocWindow())->windowTitle();
}

void BrannowPordune::startPage(const QString &pageTemplate)
{
    EditorBox *box = MainWin();
    box->setText(QString());
    box->insert(pageTemplate);
    setDocumentCaption(texts::untitledCaption);
}

MessageAnswer BrannowPordune::messageBox(const QString &text, MessageStyle style, const QString &title)
{
    return m_platform.messageBox(this, text, style, title);
}

} // namespace bp
