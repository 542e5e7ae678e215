#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kestran {

// The launcher bar of the main window without its widgets: three sliding sections, their items
// and the description label. Heights are in twips. The window drives `step` from a timer while
// `moving()`, and lays itself out from `stack()`.
class LauncherBar {
  public:
    // Section numbers, which are also the first code of the dispatcher.
    static constexpr int kToolbox = 1;
    static constexpr int kPolicy = 2;
    static constexpr int kFarm = 3;
    static constexpr int kHeaderHeight = 375;
    static constexpr int kStep = 500;  // twips per tick

    struct Item {
        QString text;
        QString description;
        QString icon;  // picture file in the graphics folder
    };

    struct Section {
        int list_height = 0;
        bool visible = false;
        bool opening = false;  // its opening timer runs
        bool closing = false;  // its closing timer runs
        QString tooltip = QStringLiteral("Click to open");
    };

    // Positions of the stacked bar, top to bottom: Farm Assessment, Policy Assessment, Toolbox.
    struct Stack {
        std::array<int, 4> header_top{};     // by section number (index 0 unused)
        std::array<int, 4> header_height{};  // by section number
        std::array<int, 4> list_top{};       // by section number
        int description_top = 0;
    };

    // Fills the lists: the Toolbox has "Administration" only in administration mode.
    explicit LauncherBar(bool admin_mode);

    static const char* header_caption(int section);
    const std::vector<Item>& items(int section) const;
    const Section& section(int number) const;
    int open_height() const { return open_height_; }
    const QString& description() const { return description_; }

    // The layout's height of an open list: every visible list takes it at once.
    void set_open_height(int height);
    Stack stack() const;

    // A click on a section's header.
    void header_click(int number);
    // Starts a section opening, as the remembered section does at start (1, 2 or 3; any other
    // value opens none).
    void open_remembered(int outlook_pane);
    // One tick of every running timer; true while any still runs.
    bool step();
    bool moving() const;

    // A mouse press on a list; a right press asks for the section's menu, which the window pops up.
    void mouse_press();
    // An item chosen (1-based): shows its description; a press before it makes the release run it.
    void item_click(int number, int item);
    // A mouse release on a list: the pair to run, if a click is pending.
    std::optional<std::pair<int, int>> mouse_release();
    // Enter on a list with `item` selected: the pair to run.
    std::pair<int, int> enter_key(int number, int item) const { return {number, item}; }

    // The section to remember at exit: 1 when the Toolbox list is visible, else 2 when the Policy
    // Assessment list is, else 3 when the Farm Assessment list is, else 0. A moving list counts.
    int open_section() const;

  private:
    void open_step(int number);
    void close_step(int number);

    std::array<Section, 4> sections_;
    std::array<std::vector<Item>, 4> items_;
    int open_height_ = 0;
    QString description_;
    bool mouse_down_ = false;
    bool click_pending_ = false;
    std::pair<int, int> pending_{0, 0};
};

}  // namespace kestran
