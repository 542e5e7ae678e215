#pragma once

#include <QString>

namespace kestran {

// What the component data editor keeps for the program run between its openings: the section
// tab last shown (1..5; 0 before the first load) and the text of the tree node last clicked.
// The running program holds one beside its ProgramState; each test makes its own.
struct Data3Memory {
    int data3_tab_index = 0;
    QString data3_selected_component;
};

}  // namespace kestran
