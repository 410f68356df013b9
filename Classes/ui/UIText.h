#pragma once
// A UI text by its number, with the window framework's own wording when the table lacks it.

#include <string>

namespace uitext {

// The text of that index; the fallback (the table has logged the gap) when it has none.
std::string get(int index, const char* fallback = "");

} // namespace uitext
