#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/machine.h"

namespace blotbook::testing {

// Screen memory, or a copy of it kept from a moment of the run.
using Screen = std::array<std::uint8_t, machine::screen_bytes>;

// The characters of a piece of a row (code page 437 bytes).
std::string text_at(const Screen& screen, int row, int column, int length);
// A whole row without its trailing blanks.
std::string row(const Screen& screen, int number);
// All 25 rows between bars, numbered, for readable failures.
std::string screen_dump(const Screen& screen);

// Whether the screen holds the text at that place; says what is there when not.
::testing::AssertionResult shows(const Screen& screen, int row, int column, std::string_view text);

std::uint8_t attribute_at(const Screen& screen, int row, int column);
// The attribute bytes of a piece of a row, two hex digits each.
std::string attributes(const Screen& screen, int row, int first_column, int last_column);
// Whether every cell of the block has the attribute; names the first cell that has not.
::testing::AssertionResult has_attribute(const Screen& screen, int first_row, int last_row,
                                         int first_column, int last_column, std::uint8_t attribute);

}  // namespace blotbook::testing
