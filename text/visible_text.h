#pragma once

#include <string>
#include <string_view>

namespace blotbook::text {

// A text as it may go to a terminal: valid UTF-8 passes unchanged, and every byte that a
// terminal could take for a control, or that is not valid UTF-8, shows as an escape. ESC is
// \e; every other such byte is \x and its two lower-case hex digits: BEL \x07, DEL \x7f, a
// raw C1 byte \x9b, an invalid byte \xff, the UTF-8 of a C1 control (U+009B) its two
// bytes, \xc2\x9b, and that of a control of the text's direction (U+202E) its three. A
// backslash stays as it is, so a text escaped twice reads as once.
// Escape the content of a line, not its end: the newline after it is the caller's own.
std::string visible_text(std::string_view bytes);

}  // namespace blotbook::text
