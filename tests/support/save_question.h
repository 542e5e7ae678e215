// The question a form asks before a command replaces its unsaved edits, and the rows the core
// then holds, for the tests of every such command.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "dialog_service.h"

namespace kestran::test {

// The question under "Save changes", with Yes, No and Cancel.
inline void expect_save_question(const ScriptedDialogService::Asked& asked, const QString& prompt) {
    EXPECT_EQ(asked.prompt, prompt);
    EXPECT_EQ(asked.title, "Save changes");
    EXPECT_EQ(asked.style, msgbox::YesNoCancel + msgbox::Question);
}

// Each table of `expected` (`database_rows`) starts `rows` with its rows in their order; what
// follows them is what the command itself added.
inline void expect_rows_lead(const std::map<std::string, std::vector<std::string>>& expected,
                             const std::map<std::string, std::vector<std::string>>& rows) {
    ASSERT_EQ(rows.size(), expected.size());
    for (const auto& [table, kept] : expected) {
        const std::vector<std::string>& now = rows.at(table);
        ASSERT_GE(now.size(), kept.size()) << table;
        EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + std::ssize(kept)), kept)
            << table;
    }
}

}  // namespace kestran::test
