/*
 * Holds a fixed table of main-window menu item names and their picture numbers. The table is built
 * on the first call and returned by reference for the rest of the program.
 */
#include "menu_images.h"

namespace kestran {

const std::vector<MenuImage>& main_menu_images() {
    // Twins share a number: mnuAllOFA and mnuFarmOpen both carry 2, so both get "menu2.png".
    static const std::vector<MenuImage> table{
        {"mnuFileNew", 1},       {"mnuFileOpen", 2},       {"mnuFilePrint", 15},
        {"mnuFileExit", 3},      {"mnuFarmOpen", 2},       {"mnuFarmNew", 1},
        {"mnuFarmEdit", 4},      {"mnuFarmRun", 5},        {"mnuDatabaseOpen", 6},
        {"mnuToolsSettings", 9}, {"mnuDatabaseCreate", 7}, {"mnuToolsAdmin", 10},
        {"mnuAllOFA", 2},        {"mnuAllNFA", 1},         {"mnuAllEFA", 4},
        {"mnuAllRFA", 5},        {"mnuAllPrint", 15},      {"mnuAllOQ", 6},
        {"mnuAllSet", 9},        {"mnuAllCNQ", 7},         {"mnuAllAdmin", 10},
        {"mnuHelpStart", 11},    {"mnuHelpShowMe", 12},    {"mnuHelpAbout", 13},
        {"mnuHelpWeb", 14},      {"mnuHelpUpdates", 16},
    };
    return table;
}

}  // namespace kestran
