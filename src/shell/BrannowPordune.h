#pragma once

#include "shell/CommandRegistry.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStyle;

namespace bp {

class CommonDialog;
class DocumentWindow;
class EditorBox;
class FontSizeDialog;
class ImageDialog;
class LinkDialog;
class NameTagDialog;
class Platform;
class ShortcutFilter;
class TableDialog;
class TagPalette;
class TargetDialog;
class TitleScreen;

// The frame window: the one top-level window. It holds every other window as a child window
// in its workspace, carries the menus, the common dialog and Saved, and reaches each child
// through one accessor that creates the child when it does not exist.
class BrannowPordune : public QMainWindow
{
    Q_OBJECT

public:
    explicit BrannowPordune(Platform &platform, QWidget *parent = nullptr);
    ~BrannowPordune() override;

    Platform &platform() const { return m_platform; }
    CommonDialog &CommonDialog1() const;
    CommandRegistry &commands() { return m_commands; }

    qint16 Saved() const { return m_Saved; }
    void setSaved(qint16 saved) { m_Saved = saved; }

    // Children. Each accessor creates its window from its design when it does not exist; the
    // document window, the palette and the title screen are displayed as they are created,
    // the dialogs are shown by their show commands.
    DocumentWindow *DocWindow();
    EditorBox *MainWin();
    TagPalette *Brannow();
    TitleScreen *frmTitle();
    LinkDialog *frmA();
    NameTagDialog *frmName();
    TargetDialog *frmTarget();
    ImageDialog *frmIMG();
    FontSizeDialog *FSize();
    TableDialog *Table();

    // Whether a child exists, without creating it.
    bool hasDocWindow() const { return !m_DocWindow.isNull(); }
    bool hasBrannow() const { return !m_Brannow.isNull(); }
    bool hasFrmTitle() const { return !m_frmTitle.isNull(); }

    QMdiArea *workspace() const { return m_workspace; }
    static QMdiSubWindow *subWindowOf(const QWidget *form);

    // Makes a child visible (and active); hides one.
    void showChild(QWidget *form);
    void hideChild(QWidget *form);

    // Shared steps of the commands.
    void focusEditor();
    void setDocumentCaption(const QString &caption);
    QString documentCaption();
    // When the editor box is empty: clears it, inserts the page template, sets the untitled
    // caption. Otherwise nothing.
    void resetEmptyDocument();

    // A message box under the application title, or the title given.
    int messageBox(const QString &text, int style, const QString &title = QString());

    QAction *menuAction(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // Runs a control's command: what a menu item's or palette button's Click does.
    void click(const QString &controlName) { m_commands.run(controlName); }

private:
    // The title screen's "OK": shows the palette, hides the title screen, opens the first page.
    void startUp();

    enum class ChildKind { Document, ToolWindow, Dialog };
    template <class Form, class... Args>
    Form *child(QPointer<Form> &slot, ChildKind kind, Args &&...args);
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
    QPointer<LinkDialog> m_frmA;
    QPointer<NameTagDialog> m_frmName;
    QPointer<TargetDialog> m_frmTarget;
    QPointer<ImageDialog> m_frmIMG;
    QPointer<FontSizeDialog> m_FSize;
    QPointer<TableDialog> m_Table;
};

} // namespace bp
