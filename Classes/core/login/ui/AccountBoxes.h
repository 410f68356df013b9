#pragma once
// The edit boxes of the login road's forms: each takes the place of a text field of the layout, with
// the field's font, placeholder and length limit.

#include <string>

namespace eng {
class EditBox;
class TextField;
struct Size;
} // namespace eng

enum class BoxInput {
    Words,    // capitals at word starts
    Password, // masked
};

// The new box under the field's name, or null when the field is not in a layout.
eng::EditBox* replaceWithEditBox(eng::TextField* field, const eng::Size& size, BoxInput input);
