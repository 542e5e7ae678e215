#pragma once

#include <QString>
#include <optional>

#include "grid.h"
#include "mitigation_basket.h"

namespace kestran {

// What a link clicked in a report page asks for.
enum class LinkCommand {
    Navigate,      // follow the link
    OpenExternal,  // a web address: shown outside the report window
    SortMenu,      // "….sss": pop up the Sort by menu
    SelectOption,  // "….xxx": put the option into the mitigation basket
};

// Web addresses start with "http" (letter case as written); other links are commands when they
// end in "sss" or "xxx", in any letter case.
LinkCommand link_command(const QString& url);

// The modifier class a "Select" link names: the last path segment of the link, without its
// ".xxx", when it is a whole number that is the class ID (column 12) of an option row of
// MitPotMain. Anything else names no option.
std::optional<long long> selected_option_id(const QString& url, const Grid& MitPotMain);

// What the report window does with a link the user followed.
enum class ReportLinkAction {
    Follow,         // show the page in the window
    OpenInBrowser,  // a web address: the system's browser shows it, the window stays
    ShowSortMenu,   // pop up Sort by at the cursor
    OptionAdded,    // the basket took the option: show the basket and fly the icon in
    Nothing,        // a command that changes nothing (an option already there, declined, unknown)
};

// Runs a report page's link: "….xxx" adds its option to the basket, the others say what the
// window shows.
ReportLinkAction report_link_action(const QString& url, const Grid& MitPotMain,
                                    MitigationBasket& basket);

}  // namespace kestran
