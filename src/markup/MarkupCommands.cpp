#include "markup/MarkupCommands.h"

#include "shell/CommandHost.h"
#include "shell/EditorBox.h"
#include "shell/Texts.h"

#include <QList>

namespace bp {

namespace {

struct FixedMarkup {
    const char *control;
    QString text;     // inserted with a line break behind it
    bool focusEditor; // whether the editor box takes the keyboard focus afterwards
};

// The page template's last line break is the one every fixed markup ends with.
QString pageTemplateBody()
{
    return texts::pageTemplate.chopped(texts::lineBreak.size());
}

QString heading(int level)
{
    return QStringLiteral("<H%1 ALIGN=\"LEFT\"></H%1>").arg(level);
}

// One row per menu item and palette button. A menu item and its palette button are separate
// rows: the comment pair inserts different texts, and the address, comment and page-template
// menu items leave the focus where it was.
const QList<FixedMarkup> &fixedMarkup()
{
    static const QList<FixedMarkup> rows = {
        {"mnuP", QStringLiteral("<P ALIGN=\"LEFT\">"), true},
        {"P", QStringLiteral("<P ALIGN=\"LEFT\">"), true},
        {"mnuBR", QStringLiteral("<BR>"), true},
        {"BR", QStringLiteral("<BR>"), true},
        {"mnuHR", QStringLiteral("<HR>"), true},
        {"HR", QStringLiteral("<HR>"), true},
        {"mnuB", QStringLiteral("<B></B>"), true},
        {"B", QStringLiteral("<B></B>"), true},
        {"mnuS", QStringLiteral("<STRONG></STRONG>"), true},
        {"S", QStringLiteral("<STRONG></STRONG>"), true},
        {"mnuAD", QStringLiteral("<ADDRESS></ADDRESS>"), false},
        {"AD", QStringLiteral("<ADDRESS></ADDRESS>"), true},
        {"mnuComment", QStringLiteral("<!--><-->"), false},
        {"comment", QStringLiteral("<!--   -->"), true},
        {"mnuBody", pageTemplateBody(), false},
        {"Body", pageTemplateBody(), true},
        {"mnuH1", heading(1), true},
        {"H1", heading(1), true},
        {"mnuH2", heading(2), true},
        {"H2", heading(2), true},
        {"mnuH3", heading(3), true},
        {"H3", heading(3), true},
        {"mnuH4", heading(4), true},
        {"H4", heading(4), true},
        {"mnuH5", heading(5), true},
        {"H5", heading(5), true},
        {"mnuH6", heading(6), true},
        {"H6", heading(6), true},
    };
    return rows;
}

} // namespace

CommandBindings markupCommands(CommandHost &host)
{
    CommandBindings bindings;
    for (const FixedMarkup &row : fixedMarkup()) {
        bindings.append({row.control, [&host, markup = row.text + texts::lineBreak,
                                       focus = row.focusEditor] {
                             host.MainWin()->insert(markup);
                             if (focus)
                                 host.focusEditor();
                         }});
    }
    return bindings;
}

} // namespace bp
