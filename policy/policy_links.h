#pragma once

#include <QString>

namespace kestran {

// What a navigation of the policy page browser (`WebBrowser1`) does: load the address, or run
// one of the commands the policy pages name by the last three letters of a link target.
enum class PolicyLink {
    Navigate,
    OpenProject,  // "xx1"
    NewProject,   // "xx2"
    Notes,        // "xx3"
    Data,         // "xx4"
    Results,      // "xx5"
    Policy,       // "xx6"
    NextRows,     // "xx7"
    PreviousRows  // "xx8"
};

// An address beginning with "http" (exactly so) is a web page and loads in the browser; any
// other address whose last three letters are "xx1".."xx8" in any letter case is a command.
PolicyLink classify_policy_link(const QString& url);

}  // namespace kestran
