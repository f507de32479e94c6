#pragma once

#include <string>

namespace blotbook::console {

// A whole number as the screen and the printer show it: a blank (or minus sign), the
// digits and one more blank.
std::string number_text(int number);

}  // namespace blotbook::console
