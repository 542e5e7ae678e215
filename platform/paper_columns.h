#pragma once

namespace kestran {

// A page table that carries this attribute, `data-key-columns=N`, is printed whole on any paper:
// when its columns do not fit the paper's width, it is printed in parts of columns, one part
// after another, each beginning again with its first N columns (as many of them as fit in half
// the width), and the page says so above the parts. On screen the table is shown as it is.
inline constexpr char kKeyColumnsAttribute[] = "data-key-columns";

// A table whose key columns name its rows (the classes of a circumstance, say) but may not all
// fit in half the paper's width carries `data-row-numbers=HEADING`: its rows below the header row
// are numbered from `data-first-row-number` (1 when absent). When its key columns do not fit,
// every part begins with a column of those numbers, headed HEADING, and the key columns are
// printed in the parts like the others; so every printed row says which row it is.
inline constexpr char kRowNumbersAttribute[] = "data-row-numbers";
inline constexpr char kFirstRowNumberAttribute[] = "data-first-row-number";

}  // namespace kestran
