#pragma once

#include <QString>

namespace kestran {

class DialogService;

// Bounds of an enumeration of fixed-modifier variations: how many modifiers may vary, how many
// rows may be built, and above how many rows the user is asked first. Every bound is strict.
constexpr int kMaxVaryingModifiers = 12;
constexpr long long kMaxVariationRows = 35000;
constexpr long long kConfirmVariationRows = 100;

inline const QString kTooManyModifiersText =
    QStringLiteral("Exeeding maximum number of variables.");
inline const QString kTooManyRowsText = QStringLiteral(
    "Number of combinations has exceeding maximum (35000). Please select different/less options");
inline const QString kManyRowsQuestion = QStringLiteral(
    "The combination of data items you have selected has resulted in more than 100 "
    "combinations. Are you sure you want to proceed?");
inline const QString kCannotProceedTitle = QStringLiteral("Cannot proceed");
inline const QString kCombinationsTitle = QStringLiteral("Combinations");

// Why no circumstance was built, for the message of a data grid rebuilt without them: %1 the
// number of varying modifiers, or of the circumstances declined.
inline const QString kTooManyModifiersBuilt = QStringLiteral(
    "The scenarios vary %1 modifiers, more than the 12 whose circumstances the program builds");
inline const QString kTooManyRowsBuilt = QStringLiteral(
    "The scenarios give more than the 35000 circumstances the program builds");
inline const QString kManyRowsDeclined = QStringLiteral(
    "The %1 circumstances the scenarios give were declined (No to \"Combinations\")");

// Whether `modifiers` varying modifiers may be enumerated; otherwise says so.
bool accept_modifier_count(DialogService& dialogs, int modifiers);
// Whether `rows` variation rows may be built: refused above the maximum, and above the
// confirmation bound only when the user answers Yes.
bool accept_variation_rows(DialogService& dialogs, long long rows);

}  // namespace kestran
