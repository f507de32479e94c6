#pragma once

#include <string>
#include <string_view>

// The DOS names of a conversion's files.
namespace blotbook::converter {

// The last two characters of the year (all of it when shorter): all that reaches a name.
std::string_view year_in_name(std::string_view year);

// Whether those characters can stand in a DOS file name: no separator, dot, colon,
// wildcard, quote, < > |, blank or control character.
bool year_fits_file_name(std::string_view year);

// old drive + old path + "ARREST" + year's last two characters + ".DAT".
std::string old_file_name(std::string_view drive, std::string_view path, std::string_view year);

// old drive + old path + "ARREST" + year's last two characters + ".OLD": what the old
// file becomes when it is kept.
std::string kept_old_file_name(std::string_view drive, std::string_view path,
                               std::string_view year);

// new drive + new path + "ARREST" + year's last two characters + ".DAT": what the
// converted file becomes.
std::string new_file_name(std::string_view drive, std::string_view path, std::string_view year);

// new drive + new path + "ARREST" + year's last two characters + ".TMP".
std::string temporary_file_name(std::string_view drive, std::string_view path,
                                std::string_view year);

}  // namespace blotbook::converter
