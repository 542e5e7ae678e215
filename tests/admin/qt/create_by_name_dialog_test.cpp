#include "create_by_name_dialog.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// The data editor's windows ask in their own terms; the dialog must receive the same mode,
// parent and item, or it would create the wrong record or none.
TEST(CreateByNameRequestTest, DataItemCarriesTheShownItemForDuplicate) {
    DataItemFields shown;
    shown.short_text = QStringLiteral("N");
    shown.units = QStringLiteral("kg N");
    shown.units_singular = QStringLiteral("kg");
    shown.mod_class = 7;
    shown.enterprise_id = 3;
    shown.output = 1;
    shown.component_ids = {12, 24};
    CreateByNameRequest asked;
    asked.mode = QStringLiteral("2");
    asked.label2 = QStringLiteral("Description");
    asked.label3 = QStringLiteral("Units");
    asked.duplicate_visible = true;
    asked.shown_item = shown;

    const UnitsAddRequest r = units_add_request(asked);
    EXPECT_EQ(r.mode, static_cast<int>(UnitsAddMode::DataItem));
    EXPECT_TRUE(r.duplicate_visible);
    EXPECT_EQ(r.duplicate_from.short_text, QStringLiteral("N"));
    EXPECT_EQ(r.duplicate_from.units, QStringLiteral("kg N"));
    EXPECT_EQ(r.duplicate_from.units_singular, QStringLiteral("kg"));
    EXPECT_EQ(r.duplicate_from.mod_class, 7);
    EXPECT_EQ(r.duplicate_from.enterprise_id, 3);
    EXPECT_EQ(r.duplicate_from.output, 1);
    EXPECT_EQ(r.duplicate_from.component_ids, (std::vector<long long>{12, 24}));
}

TEST(CreateByNameRequestTest, CaseStudiesOptionsAndUnknownModes) {
    CreateByNameRequest study;
    study.mode = QStringLiteral("4");
    study.choices = {QStringLiteral("Italy"), QStringLiteral("Poland")};
    const UnitsAddRequest s = units_add_request(study);
    EXPECT_EQ(s.mode, static_cast<int>(UnitsAddMode::CaseStudy));
    ASSERT_EQ(s.combo1.size(), 2u);
    EXPECT_EQ(s.combo1[1].text, QStringLiteral("Poland"));

    CreateByNameRequest option;
    option.mode = QStringLiteral("5");
    option.owner_id = 4;
    EXPECT_EQ(units_add_request(option).parent_id, std::optional<long long>(4));
    option.owner_id = 0;
    EXPECT_EQ(units_add_request(option).parent_id, std::nullopt);

    for (const char* mode : {"", "1", "7", "x"}) {
        CreateByNameRequest other;
        other.mode = QString::fromUtf8(mode);
        EXPECT_EQ(units_add_request(other).mode, 0) << mode;
    }
}

}  // namespace
}  // namespace kestran
