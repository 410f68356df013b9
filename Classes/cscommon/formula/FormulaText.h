#pragma once
// Text routines that prepare a formula before it is parsed: variable values put in place of their names,
// and the damage formula's two random notations resolved. All numbers are printed and read in the C locale
// whatever the process locale is.
//
//   [lo,hi]        a uniform draw between lo and hi
//   {p,max,a,b}    a when a draw between 0 and max is at most p, else b

#include <string>
#include <string_view>
#include <vector>

namespace cscommon {

// Every occurrence of `name` becomes the value, printed as "%.3f" (float) or "%d" (int).
void replace_all(std::string& text, std::string_view name, float value);
void replace_all(std::string& text, std::string_view name, int value);

// Appends the non-empty pieces of `text` between delimiters.
void split(const std::string& text, std::string_view delimiter, std::vector<std::string>& out);

// Resolves every interval group; a malformed one empties the whole text.
void cacule_all_interval_val(std::string& text);

// Resolves every chance group; true when at least one took its first value. A malformed group empties the
// whole text and gives false.
bool cacule_all_random_chance_val(std::string& text);

// The C-locale printing used above ("%.3f" is fixed with 3 decimals, "%f" with 6).
std::string formatFixed(float value, int decimals);

} // namespace cscommon
