#include "battle/pve/PveWinCondition.h"

#include <algorithm>

#include "battle/pve/WinConditionText.h"
#include "engine/ui/Text.h"

bool PveWinCondition::init() {
    _number = find<eng::Text>("Text_1_1");
    _middle = find<eng::Text>("Text_1_2");
    _rest = find<eng::Text>("Text_1_3");
    return true;
}

void PveWinCondition::setShow(const std::string& text) {
    const WinConditionText parts = WinConditionText::split(text);
    if (!parts.hasNumber()) {
        _number->setVisible(false);
        _middle->setVisible(false);
        _rest->setString(parts.rest);
        _rest->setVisible(true);
        return;
    }
    _number->setString(parts.number);
    _middle->setString(parts.middle);
    _rest->setString(parts.rest);
    _number->setVisible(true);
    _middle->setVisible(true);
    _rest->setVisible(true);
}
