/*
 * Swaps a layout's text field for an edit box and checks what an account form collected before the
 * form keeps it. The two take functions hand the text to the account rules, copy it to the
 * caller's string only when it passes, and show a tip when the rules refuse it.
 */
#include "core/login/ui/AccountBoxes.h"

#include "core/login/AccountRules.h"
#include "engine/ui/TextField.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr const char* kNoBackground = "nul.png";
constexpr eng::Color4 kPlaceholderGrey{127, 127, 127, 255};
constexpr eng::Color4 kTextInk{26, 26, 26, 255};
constexpr int kTipBadAccount = 22;
constexpr int kTipBadPassword = 23;
} // namespace

eng::EditBox* replaceWithEditBox(eng::TextField* field, const eng::Size& size, BoxInput input) {
    if (!field || !field->getParent()) {
        return nullptr;
    }
    // The local pointer ends with this function, so the raw pointer returned is good only as long
    // as the layout holds the box.
    eng::Ptr<eng::EditBox> box = eng::EditBox::create(size, kNoBackground);
    box->setWordCapitals(input == BoxInput::Words);
    box->setPasswordEnabled(input == BoxInput::Password);
    box->setName(field->getName());
    box->setTouchEnabled(true);
    UICommonInterface::switchTextField2EditBox(field, box.get(), kPlaceholderGrey, kTextInk, kNoBackground);
    return box.get();
}

bool takeAccountName(const std::string& typed, std::string& account) {
    // Here `account` keeps its earlier value, unlike after a refusal by the rules.
    if (typed.empty()) {
        return false;
    }
    if (!accountrules::accountAllowed(typed)) {
        // The box stays in view so that the name can be corrected at once.
        MessageBoxKv::show(kTipBadAccount);
        account.clear();
        return false;
    }
    account = typed;
    return true;
}

bool takePassword(const std::string& typed, std::string& password) {
    // There is no quiet way out for an empty text here: it goes to the rules like any other.
    if (!accountrules::passwordAllowed(typed)) {
        MessageBoxKv::show(kTipBadPassword);
        password.clear();
        return false;
    }
    password = typed;
    return true;
}
