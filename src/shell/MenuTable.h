#pragma once

#include <QList>

namespace bp {

// One row of the menu bar: a menu, a submenu, an item or a separator, in menu order. A row's
// parent is the name of the menu it stands in; the menu bar's own menus have none.
struct MenuRow {
    enum Kind { Menu, Item, Separator };
    Kind kind;
    const char *parent;
    const char *name;
    const char *caption;
    const char *shortcut; // portable text of the key sequence, or nullptr
};

const QList<MenuRow> &menuRows();

} // namespace bp
