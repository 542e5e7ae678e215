/*
 * Models the launcher's three collapsible sections (farm, policy, toolbox) without widgets: their
 * item lists, the sliding of each list's height, the vertical layout of headers and lists, and
 * clicks on items. A header click or a remembered pane only marks a section opening or closing.
 * The caller then calls step() on each timer tick until it returns false; each tick moves every
 * marked section by kStep toward open_height_ or zero. item_click sets the description and, after
 * mouse_press, leaves a pending click that mouse_release hands out once.
 */
#include "launcher_bar.h"

#include <algorithm>

namespace kestran {

LauncherBar::LauncherBar(bool admin_mode) {
    items_[kFarm] = {
        {QStringLiteral("Open farm assessment"),
         QStringLiteral("Use this facility to open/view previously saved farm assessments."),
         QStringLiteral("farm1.png")},
        {QStringLiteral("Create new farm assessment"),
         QStringLiteral("This will activate the farm assessment wizard to create a new farm "
                        "assessment."),
         QStringLiteral("farm2.png")},
        {QStringLiteral("Edit farm assessment"),
         QStringLiteral("This will display the data for an assessment that is current open "
                        "(using the farm assessment wizard)."),
         QStringLiteral("farm3.png")},
        {QStringLiteral("Run current assessment"),
         QStringLiteral("This will run the assessment that is currently open and display the "
                        "assessment results."),
         QStringLiteral("farm4.png")},
    };
    items_[kPolicy] = {
        {QStringLiteral("KESTRAN Policy Project"),
         QStringLiteral("Use this facility to create new or open existing policy assessment "
                        "projects."),
         QStringLiteral("policy1.png")},
    };
    items_[kToolbox] = {
        {QStringLiteral("Settings"),
         QStringLiteral("Use this facility to customise the software settings."),
         QStringLiteral("tool1.png")},
        {QStringLiteral("Database Search"),
         QStringLiteral("Use this tool to search/explore data within the core KESTRAN database."),
         QStringLiteral("tool2.png")},
    };
    // The Administration item has no description, so clicking it shows its text followed by ":
    // \n\r" and nothing more.
    if (admin_mode)
        items_[kToolbox].push_back(
            {QStringLiteral("Administration"), QString(), QStringLiteral("tool3.png")});
}

const char* LauncherBar::header_caption(int section) {
    switch (section) {
        case kFarm:
            return "Farm Assessment";
        case kPolicy:
            return "Policy Assessment";
        // Any number other than farm or policy gets the toolbox caption.
        default:
            return "Toolbox";
    }
}

const std::vector<LauncherBar::Item>& LauncherBar::items(int section) const {
    return items_.at(section);
}

const LauncherBar::Section& LauncherBar::section(int number) const { return sections_.at(number); }

void LauncherBar::set_open_height(int height) {
    open_height_ = height;
    // Only visible sections take the new height at once; a hidden one keeps height 0 and slides up
    // to the new height when opened.
    for (int n = 1; n <= 3; ++n)
        if (sections_[n].visible) sections_[n].list_height = height;
}

LauncherBar::Stack LauncherBar::stack() const {
    Stack s;
    s.header_top[kFarm] = 0;
    // Each header's height includes its list, so the next header starts below it. For example,
    // with farm open at height h and the others closed, policy's header is at h + kHeaderHeight
    // and toolbox's at h + 2·kHeaderHeight. The description then sits at h + 3·kHeaderHeight.
    s.header_height[kFarm] = sections_[kFarm].list_height + kHeaderHeight;
    s.list_top[kFarm] = 360;
    s.header_top[kPolicy] = s.header_top[kFarm] + s.header_height[kFarm];
    s.header_height[kPolicy] = sections_[kPolicy].list_height + kHeaderHeight;
    s.list_top[kPolicy] = s.header_top[kPolicy] + kHeaderHeight;
    s.header_top[kToolbox] = s.header_top[kPolicy] + s.header_height[kPolicy];
    s.header_height[kToolbox] = sections_[kToolbox].list_height + kHeaderHeight;
    s.list_top[kToolbox] = s.header_top[kToolbox] + kHeaderHeight;
    s.description_top = s.header_top[kToolbox] + s.header_height[kToolbox];
    return s;
}

void LauncherBar::header_click(int number) {
    // Clearing the description hides the last item's text whenever a header is clicked.
    description_.clear();
    Section& s = sections_.at(number);
    // Any height short of open_height_ (closed, half open or closing) starts an opening. A fully
    // open section closes, unless it is still flagged as opening.
    if (s.list_height != open_height_) {
        // A closing section turns round: its slide reverses instead of fighting the opening.
        s.closing = false;
        s.opening = true;
    } else if (!s.opening) {
        s.closing = true;
    }
}

void LauncherBar::open_remembered(int outlook_pane) {
    // A number outside 1 to 3 opens nothing.
    if (outlook_pane >= 1 && outlook_pane <= 3) sections_[outlook_pane].opening = true;
}

void LauncherBar::open_step(int number) {
    // Every opening tick tells each other visible, fully open section to close. A section partway
    // through its slide is left as it is.
    for (int other = 1; other <= 3; ++other)
        if (other != number && sections_[other].list_height == open_height_ &&
            sections_[other].visible)
            sections_[other].closing = true;
    Section& s = sections_[number];
    s.visible = true;
    s.tooltip = QStringLiteral("Click to close");
    // The clamp lands the last step exactly on open_height_. For example, with open height 1000
    // and a list at 980, any kStep above 20 stops at 1000.
    s.list_height = std::min(s.list_height + kStep, open_height_);
    if (s.list_height == open_height_) s.opening = false;
}

void LauncherBar::close_step(int number) {
    Section& s = sections_[number];
    s.list_height = std::max(s.list_height - kStep, 0);
    if (s.list_height == 0) {
        s.closing = false;
        s.visible = false;
        s.tooltip = QStringLiteral("Click to open");
    }
}

// Order matters. When farm starts opening, it marks toolbox closing only after toolbox's close
// step has run, so toolbox starts shrinking on the next tick.
bool LauncherBar::step() {
    // The timers in their own order: Toolbox close, Toolbox open, Policy open, Policy close,
    // Farm open, Farm close.
    if (sections_[kToolbox].closing) close_step(kToolbox);
    if (sections_[kToolbox].opening) open_step(kToolbox);
    if (sections_[kPolicy].opening) open_step(kPolicy);
    if (sections_[kPolicy].closing) close_step(kPolicy);
    if (sections_[kFarm].opening) open_step(kFarm);
    if (sections_[kFarm].closing) close_step(kFarm);
    return moving();
}

bool LauncherBar::moving() const {
    return std::any_of(sections_.begin() + 1, sections_.end(),
                       [](const Section& s) { return s.opening || s.closing; });
}

void LauncherBar::mouse_press() { mouse_down_ = true; }

void LauncherBar::item_click(int number, int item) {
    const auto& list = items_.at(number);
    // Items are numbered from 1. An item number out of range leaves the description as it was.
    if (item >= 1 && item <= static_cast<int>(list.size())) {
        const Item& chosen = list[item - 1];
        description_ = chosen.text + QStringLiteral(": \n\r") + chosen.description;
    }
    // A click is pending only after mouse_press. Taking the flag means a second item_click without
    // a new press records nothing.
    if (mouse_down_) {
        mouse_down_ = false;
        click_pending_ = true;
        pending_ = {number, item};
    }
}

std::optional<std::pair<int, int>> LauncherBar::mouse_release() {
    mouse_down_ = false;
    // The pending section and item are handed out once; later releases return nothing until
    // another press and click.
    if (!click_pending_) return std::nullopt;
    click_pending_ = false;
    return pending_;
}

int LauncherBar::open_section() const {
    // Toolbox is checked first, so while two sections are visible during a slide the lower one is
    // reported; 0 means none is visible.
    for (int n : {kToolbox, kPolicy, kFarm})
        if (sections_[n].visible) return n;
    return 0;
}

}  // namespace kestran
