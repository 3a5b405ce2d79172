#pragma once

#include <QList>
#include <QString>

namespace nemosa {

/// One entry of the main menu. An empty caption is a separator ("-").
struct MenuEntry {
    QString caption;       ///< the entry's caption; also the key under which its window is registered
    QString handler;       ///< the click handler's name (N7Click, …); empty for separators
    QString windowCaption; ///< caption of the window it opens; empty when it opens none
};

struct MenuDef {
    QString caption; ///< top-level caption, surrounding blanks kept
    QList<MenuEntry> entries;
};

/// The main menu as the user sees it, in order.
const QList<MenuDef>& MainMenuTree();

/// The tool buttons, left to right: the entry caption each one runs (empty: no action), and its own caption.
struct ToolButtonDef {
    QString entry;
    QString caption;
};
const QList<ToolButtonDef>& MainToolButtons();

} // namespace nemosa
