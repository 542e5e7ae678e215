#pragma once

#include <QDialog>

#include "link_tree_editor.h"

class QCheckBox;
class QListWidget;
class QTreeWidget;

namespace kestran {

// The "Component Structure" and "Enterprise Component Structure" windows: one thin form over
// either link-tree editor. The structure editor adds the "Auto check" box and "Save".
class LinkTreeDialog : public QDialog {
    Q_OBJECT
  public:
    // `structure` is the same editor when it is the component structure editor, else null.
    LinkTreeDialog(LinkTreeEditor& editor, CompStructure* structure, const QString& caption,
                   QWidget* parent = nullptr);

    // Shows the tree, the candidates and the box of the logic.
    void refresh();

    // In the structure editor every way of closing (the close box, Escape, "Close") asks first
    // about the selected link's edited tick.
    void done(int result) override;

  private:
    void run(const std::function<void()>& event);

    LinkTreeEditor& editor_;
    CompStructure* structure_;
    QTreeWidget* TreeView1 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
};

// Show the editors modally; each returns when its window closes.
void show_comp_structure(const ProgramState& state, DialogService& dialogs, QWidget* parent);
void show_ent_map(const ProgramState& state, DialogService& dialogs, QWidget* parent);

}  // namespace kestran
