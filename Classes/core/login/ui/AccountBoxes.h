#pragma once
// The edit boxes of the login road's forms: each takes the place of a text field of the layout, with
// the field's font, placeholder and length limit. The account forms check what was typed in them alike.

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

// What was typed in an account form's name box: kept in `account` when the account rules allow it. An
// empty box is refused quietly; a name the rules refuse shows tip 22 and empties `account`.
bool takeAccountName(const std::string& typed, std::string& account);
// The same for the password box (tip 23).
bool takePassword(const std::string& typed, std::string& password);
