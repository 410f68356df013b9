#include "cardbattle/view/CardBattleDialogWnd.h"

bool CardBattleDialogWnd::init() {
    if (!BattleDialogWnd::init()) return false;
    setName(kName);
    return true;
}
