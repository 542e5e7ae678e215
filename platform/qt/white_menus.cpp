#include "white_menus.h"

namespace kestran {

void colour_menus_white(std::initializer_list<QMenu*> menus) {
    // A sheet's background for the menu is taken as the highlight colour too, so without its
    // own rule the highlighted entry's caption is drawn white on white. The rule names the
    // selected entry alone: an entry rule with a background for every state would have the
    // sheet draw the ticks and pictures of all entries in its own way.
    const QString sheet = QStringLiteral(
        "QMenu { background-color: white; }"
        " QMenu::item:selected { background-color: palette(highlight);"
        " color: palette(highlighted-text); }");
    for (QMenu* menu : menus) menu->setStyleSheet(sheet);
}

}  // namespace kestran
