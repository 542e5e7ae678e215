#pragma once

namespace kestran {

// A page table that carries this attribute, `data-key-columns=N`, is printed whole on any paper:
// when its columns do not fit the paper's width, it is printed in parts of columns, one part
// after another, each beginning again with its first N columns (as many of them as fit in half
// the width), and the page says so above the parts. On screen the table is shown as it is.
inline constexpr char kKeyColumnsAttribute[] = "data-key-columns";

}  // namespace kestran
