#include "core/login/ui/AccountBoxes.h"

#include "engine/ui/TextField.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr const char* kNoBackground = "nul.png";
constexpr eng::Color4 kPlaceholderGrey{127, 127, 127, 255};
constexpr eng::Color4 kTextInk{26, 26, 26, 255};
} // namespace

eng::EditBox* replaceWithEditBox(eng::TextField* field, const eng::Size& size, BoxInput input) {
    if (!field || !field->getParent()) {
        return nullptr;
    }
    eng::Ptr<eng::EditBox> box = eng::EditBox::create(size, kNoBackground);
    box->setWordCapitals(input == BoxInput::Words);
    box->setPasswordEnabled(input == BoxInput::Password);
    box->setName(field->getName());
    box->setTouchEnabled(true);
    UICommonInterface::switchTextField2EditBox(field, box.get(), kPlaceholderGrey, kTextInk, kNoBackground);
    return box.get();
}
