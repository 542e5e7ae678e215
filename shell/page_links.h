#pragma once

#include <QString>

namespace kestran {

// What the main window does with a link of its page area.
enum class LinkAction {
    Follow,           // a page of the program's own: the page area shows it
    OpenInBrowser,    // a web address: the user's browser opens it, the page stays
    Refuse,           // anything else: nothing happens
    EditAssessment,   // "xx2"
    RunAssessment,    // "xx1"
    ShowMe,           // "xxx": the help page
    CheckForUpdates,  // "uuu"
};

// Decides by the link's full address. Web addresses never load inside the page area, whose
// links run program commands: they go to the browser. Otherwise the last three characters,
// compared without regard to case, pick a command; any other local page is followed.
LinkAction classify_link(const QString& target);

}  // namespace kestran
