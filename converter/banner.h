#pragma once

#include <string>
#include <string_view>
#include <vector>

// The utility's banners: rows of code page 437 text, trailing blanks left off.
namespace blotbook::converter {

// Six rows spelling a word of the letters B C E K L N O R T V in shaded block letters,
// each row after eight blanks (the bottom shadow row after nine).
std::vector<std::string> block_letter_rows(std::string_view word);

// The opening banner: blocks, a braid of double lines, blocks, then BLOTBOOK and
// CONVERT in block letters, each followed by an empty row.
std::vector<std::string> opening_banner_rows();

// The closing banner: six empty rows, then BLOTBOOK and CONVERT as at the opening.
std::vector<std::string> closing_banner_rows();

}  // namespace blotbook::converter
