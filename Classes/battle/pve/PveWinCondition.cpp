/*
 * Fits a scene's condition text into three text widgets, as one centred line of number, middle and
 * rest, or whole in the third widget alone. setShow splits the text and picks the form, and flow
 * measures and places the three parts. The widgets are looked up in init, so a text can be set
 * only after that.
 */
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
        eng::Text* whole[] = {_rest};
        for (eng::Text* part : whole) {
            part->setTextAreaSize({0, 0});
            eng::Node* row = part->getParent();
            const float width = row ? row->getContentSize().width : 0;
            part->setAnchorPoint({0.5f, 0.5f});
            // The height is taken from the hidden number's widget, so both forms stand on the same
            // line.
            part->setPosition({width / 2, _number->getPosition().y});
        }
        return;
    }
    _number->setString(parts.number);
    _middle->setString(parts.middle);
    _rest->setString(parts.rest);
    _number->setVisible(true);
    _middle->setVisible(true);
    _rest->setVisible(true);
    flow();
}

void PveWinCondition::flow() {
    // The three parts read as one line: each starts where the one before it ends, and the line is
    // centred in the panel.
    eng::Text* parts[] = {_number, _middle, _rest};
    float total = 0;
    for (eng::Text* part : parts) {
        part->setTextAreaSize({0, 0});
        total += part->getAutoRenderSize().width;
    }
    eng::Node* row = _number->getParent();
    const float width = row ? row->getContentSize().width : total;
    // In a row 300 wide, parts of 30, 40 and 130 total 200, so they start at x 50, 80 and 120.
    float x = (width - total) / 2;
    const float y = _number->getPosition().y;
    for (eng::Text* part : parts) {
        part->setAnchorPoint({0, 0.5f});
        part->setPosition({x, y});
        x += part->getAutoRenderSize().width;
    }
}
