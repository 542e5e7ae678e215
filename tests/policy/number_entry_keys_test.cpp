#include "number_entry_keys.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

const QChar kEnter(kEnterKey);
const QChar kBackspace(kBackspaceKey);

TEST(NumberEntryKeysTest, GridKeysUnderEitherSeparator) {
    const struct {
        char separator;
        QChar key;
        const char* cell;
        bool starts;
        const char* pending;
    } cases[] = {
        {'.', kEnter, "12", true, ""}, {'.', kBackspace, "12", false, ""},
        {'.', u'5', "12", true, "5"},  {'.', u'.', "12", true, "."},
        {'.', u'.', "1.5", false, ""}, {'.', u',', "12", false, ""},
        {'.', u'-', "12", false, ""},  {'.', u'a', "", false, ""},
        {',', u',', "12", true, ","},  {',', u',', "1,5", false, ""},
        {',', u'.', "12", false, ""},  {',', u'0', "1,5", true, "0"},
        {',', u' ', "", false, ""},
    };
    for (const auto& c : cases) {
        const DataGridKey key =
            data_grid_key(c.key, QString::fromLatin1(c.cell), QLatin1Char(c.separator));
        EXPECT_EQ(key.start_edit, c.starts) << c.separator << " " << QString(c.key).toStdString();
        EXPECT_EQ(key.pending_edit_text, QString::fromLatin1(c.pending));
    }
}

TEST(NumberEntryKeysTest, EditorKeysUnderEitherSeparator) {
    const struct {
        char separator;
        QChar key;
        const char* text;
        EditorKey result;
    } cases[] = {
        {'.', kEnter, "1.5", EditorKey::EndEdit}, {'.', kBackspace, "1.5", EditorKey::Accept},
        {'.', u'7', "1.5", EditorKey::Accept},    {'.', u'.', "15", EditorKey::Accept},
        {'.', u'.', "1.5", EditorKey::Swallow},   {'.', u'-', "", EditorKey::Swallow},
        {'.', u'e', "1", EditorKey::Swallow},     {'.', QChar(27), "1", EditorKey::Swallow},
        {',', u',', "15", EditorKey::Accept},     {',', u',', "1,5", EditorKey::Swallow},
        {',', u'.', "15", EditorKey::Swallow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data_editor_key(c.key, QString::fromLatin1(c.text), QLatin1Char(c.separator)),
                  c.result)
            << c.separator << " " << QString(c.key).toStdString() << " on " << c.text;
}

// The editor closes holding nothing for the separator alone, and a number as the program writes
// it, without the 0s that open or close it, whose trailing 0s a reader could not tell from
// three decimals after a group mark ("21.600"); every digit that counts stays.
TEST(NumberEntryKeysTest, AnEditorClosesOnAValueAsTheProgramWritesIt) {
    const struct {
        char separator;
        const char* text;
        const char* kept;
    } cases[] = {
        {'.', ".", ""},          {',', ",", ""},          {',', ".", "."},
        {'.', "0.5", "0.5"},     {'.', "5.", "5"},        {'.', ".5", "0.5"},
        {'.', "21.600", "21.6"}, {',', "21,600", "21,6"}, {',', "10,000", "10"},
        {'.', "0.000", "0"},     {'.', "007", "7"},       {'.', "0", "0"},
        {'.', "100", "100"},     {',', "10,005", "10,005"},
        {'.', "1234567890123456789.25", "1234567890123456789.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(closed_editor_text(QString::fromLatin1(c.text), QLatin1Char(c.separator)),
                  QString::fromLatin1(c.kept))
            << c.separator << " " << c.text;
}

// Whatever way a text reaches the editor, it holds a value the cell may hold, read as typing
// reads it (the machine's mark; the other only between groups of three, held without it), or
// the separator alone on its way to a fraction.
TEST(NumberEntryKeysTest, TheEditorHoldsOnlyDataValues) {
    const QString nines_308(308, u'9');
    const QString nines_309(309, u'9');
    const struct {
        char separator;
        QString text;
        std::optional<QString> held;
    } cases[] = {
        {'.', QString(), QString()},
        {'.', QStringLiteral("."), QStringLiteral(".")},
        {'.', QStringLiteral("12."), QStringLiteral("12.")},
        {'.', QStringLiteral("1.5"), QStringLiteral("1.5")},
        {'.', nines_308, nines_308},
        {'.', nines_308 + QStringLiteral(".9"), nines_308 + QStringLiteral(".9")},
        // Typing takes no exponent, so neither does a paste.
        {'.', QStringLiteral("1e5"), std::nullopt},
        {'.', QStringLiteral("+5"), std::nullopt},
        {'.', QStringLiteral("1,5"), std::nullopt},
        {'.', QStringLiteral(","), std::nullopt},
        {'.', nines_309, std::nullopt},
        {'.', QStringLiteral("1.5.2"), std::nullopt},
        {'.', QStringLiteral("-5"), std::nullopt},
        {'.', QStringLiteral("-"), std::nullopt},
        {'.', QStringLiteral("12a"), std::nullopt},
        {'.', QStringLiteral("12abc"), std::nullopt},
        {',', QStringLiteral(","), QStringLiteral(",")},
        {',', QStringLiteral("12,"), QStringLiteral("12,")},
        {',', QStringLiteral("1,5"), QStringLiteral("1,5")},
        {',', QStringLiteral("1.5"), std::nullopt},
        {',', QStringLiteral("1,5.2"), std::nullopt},
        {',', nines_309 + QStringLiteral(",5"), std::nullopt},
        {'.', QStringLiteral("1,000"), QStringLiteral("1000")},
        {',', QStringLiteral("1.000,5"), QStringLiteral("1000,5")},
        {'.', QStringLiteral("0,117"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data_editor_text(c.text, QStringLiteral("4"), QLatin1Char(c.separator)), c.held)
            << c.separator << " " << c.text.left(20).toStdString() << " (" << c.text.size() << ")";
}

// A stored value the cell may not hold, opened in the editor, can be corrected key by key: a
// shorter text is taken while the editor holds such a value, a longer one is not.
TEST(NumberEntryKeysTest, AStoredValueThatIsNoNumberCanBeCorrectedKeyByKey) {
    const QChar point = u'.';
    EXPECT_TRUE(data_editor_text(QStringLiteral("ab"), QStringLiteral("abc"), point));
    EXPECT_TRUE(data_editor_text(QStringLiteral("-"), QStringLiteral("-5"), point));
    EXPECT_TRUE(data_editor_text(QStringLiteral("5"), QStringLiteral("-5"), point));
    EXPECT_FALSE(data_editor_text(QStringLiteral("abc5"), QStringLiteral("abc"), point));
    EXPECT_FALSE(data_editor_text(QStringLiteral("a"), QStringLiteral("12"), point));
}

}  // namespace
}  // namespace kestran
