#pragma once

#include "shell/CommandHost.h"
#include "shell/CommandRegistry.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStyle;

namespace bp {

class DocumentWindow;
class EditorBox;
class ShortcutFilter;
class TagPalette;
class TitleScreen;

// The frame window: the one top-level window. It holds every other window as a child window
// in its workspace, carries the menus, the common dialog and Saved, and reaches each of its own
// children through one accessor that creates the child when it does not exist.
class BrannowPordune : public QMainWindow, public CommandHost
{
    Q_OBJECT

public:
    explicit BrannowPordune(Platform &platform, QWidget *parent = nullptr);
    ~BrannowPordune() override;

    Platform &platform() const override { return m_platform; }
    // Every menu item and palette button, each bound to its command by the program.
    CommandRegistry &commands() { return m_commands; }

    qint16 Saved() const override { return m_Saved; }
    void setSaved(qint16 saved) override { m_Saved = saved; }

    // Children. Each accessor creates its window from its design when it does not exist, and
    // displays it.
    DocumentWindow *DocWindow();
    EditorBox *MainWin() override;
    TagPalette *Brannow();
    TitleScreen *frmTitle();

    // Whether a child exists, without creating it.
    bool hasDocWindow() const { return !m_DocWindow.isNull(); }
    bool hasBrannow() const { return !m_Brannow.isNull(); }
    bool hasFrmTitle() const { return !m_frmTitle.isNull(); }

    QMdiArea *workspace() const { return m_workspace; }
    static QMdiSubWindow *subWindowOf(const QWidget *form);

    void addDialog(QWidget *form, int left, int top) override;
    void showChild(QWidget *form) override;
    void hideChild(QWidget *form) override;

    void focusEditor() override;
    void startPage(const QString &pageTemplate) override;
    void setDocumentCaption(const QString &caption) override;
    QString documentCaption();

    using CommandHost::messageBox;
    MessageAnswer messageBox(const QString &text, MessageStyle style, const QString &title) override;

    QAction *menuAction(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // Runs a control's command: what a menu item's or palette button's Click does.
    void click(const QString &controlName) { m_commands.run(controlName); }

private:
    // The title screen's "OK": shows the palette, hides the title screen, opens the first page.
    void startUp();

    enum class ChildKind { Document, ToolWindow, Dialog };
    template <class Form>
    Form *child(QPointer<Form> &slot, ChildKind kind);
    QMdiSubWindow *adopt(QWidget *form, ChildKind kind, const QString &caption, int left, int top);
    void buildMenus();

    Platform &m_platform;
    CommandRegistry m_commands;
    QMdiArea *m_workspace;
    ShortcutFilter *m_shortcutFilter;
    QStyle *m_toolWindowStyle;
    qint16 m_Saved = 0;

    QPointer<DocumentWindow> m_DocWindow;
    QPointer<TagPalette> m_Brannow;
    QPointer<TitleScreen> m_frmTitle;
};

} // namespace bp
