#pragma once

#include <string>
#include <vector>

namespace kestran::test {

// The graphics drivers and GL vendor libraries loaded into this process. The program draws
// nothing with GL, and a driver's own allocations, left when it is unloaded before the leak
// check, would be reported without a module a suppression could name; so no test loads one.
std::vector<std::string> loaded_gl_drivers();

}  // namespace kestran::test
