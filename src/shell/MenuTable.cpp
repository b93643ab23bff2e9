/*
 * Supplies the menu bar as one flat list of constant rows, built on the first call and shared by
 * later callers. Names link the rows into a tree: a row gives its parent's name, and that parent's
 * own row stands earlier in the list, so a single pass from top to bottom can build the menus.
 */
#include "shell/MenuTable.h"

namespace bp {

const QList<MenuRow> &menuRows()
{
    // Rows of one menu need not be adjacent: mnuHeaders stands in mnuHTML, its six items follow,
    // and mnuTable then goes back to mnuHTML. The parent must therefore be read from each row, not
    // taken from the last Menu row. No key sequence appears twice, and a new one must not clash,
    // Ctrl+S and Ctrl+A being taken by mnuS and mnuA.
    static const QList<MenuRow> rows = {
        {MenuRow::Menu, nullptr, "File_Menu", "File", nullptr},
        {MenuRow::Item, "File_Menu", "mnNew", "&New", nullptr},
        {MenuRow::Item, "File_Menu", "Open_File", "&Open", nullptr},
        {MenuRow::Item, "File_Menu", "Save_File_As", "Save File As...", nullptr},
        {MenuRow::Separator, "File_Menu", "Dash", "-", nullptr},
        {MenuRow::Item, "File_Menu", "Exit_App", "E&xit", nullptr},

        {MenuRow::Menu, nullptr, "mnuHTML", "&HTML", nullptr},
        {MenuRow::Item, "mnuHTML", "mnuBody", "&Body", "Ctrl+B"},
        {MenuRow::Item, "mnuHTML", "mnuP", "&P", "Ctrl+P"},
        {MenuRow::Item, "mnuHTML", "mnuA", "&A", "Ctrl+A"},
        {MenuRow::Item, "mnuHTML", "mnuBR", "B&R", "Ctrl+R"},
        {MenuRow::Item, "mnuHTML", "mnuAD", "A&Ddress", "Ctrl+D"},
        {MenuRow::Item, "mnuHTML", "mnuComment", "&Comment", "Ctrl+O"},
        {MenuRow::Item, "mnuHTML", "mnuS", "&Strong", "Ctrl+S"},
        {MenuRow::Menu, "mnuHTML", "mnuHeaders", "Headers", nullptr},
        {MenuRow::Item, "mnuHeaders", "mnuH1", "H1", "Shift+F1"},
        {MenuRow::Item, "mnuHeaders", "mnuH2", "H2", "Shift+F2"},
        {MenuRow::Item, "mnuHeaders", "mnuH3", "H3", "Shift+F3"},
        {MenuRow::Item, "mnuHeaders", "mnuH4", "H4", "Shift+F4"},
        {MenuRow::Item, "mnuHeaders", "mnuH5", "H5", "Shift+F5"},
        {MenuRow::Item, "mnuHeaders", "mnuH6", "H6", "Shift+F6"},
        {MenuRow::Item, "mnuHTML", "mnuTable", "Tab&le", "Ctrl+E"},
        {MenuRow::Item, "mnuHTML", "mnuB", "B&old", "Ctrl+L"},
        {MenuRow::Item, "mnuHTML", "mnuFont", "&Font", "Ctrl+F"},
        {MenuRow::Item, "mnuHTML", "mnuName", "&Name", "Ctrl+N"},
        {MenuRow::Item, "mnuHTML", "mnuTarget", "&Target", "Ctrl+T"},
        {MenuRow::Item, "mnuHTML", "mnuIMG", "&Image", "Ctrl+I"},
        {MenuRow::Item, "mnuHTML", "mnuHR", "H&yper-Rule", "Ctrl+H"},

        {MenuRow::Menu, nullptr, "mnuEdit", "&Edit", nullptr},
        {MenuRow::Item, "mnuEdit", "mnuCut", "&Cut", "Ctrl+X"},
        {MenuRow::Item, "mnuEdit", "mnuCopy", "C&opy", "Ctrl+C"},
        {MenuRow::Item, "mnuEdit", "mnuPaste", "&Paste", "Ctrl+V"},
    };
    return rows;
}

} // namespace bp
