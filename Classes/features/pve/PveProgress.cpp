#include "features/pve/PveProgress.h"

#include "battle/pve/PveStageStart.h"
#include "data/UserInfoAccess.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/heroes/fetters/FettersMgr.h"

namespace pveprogress {
void setBloodBattleFrontier(int chapter, int progress) {
    userInfo().updateXZRecord(chapter, progress);
}

cscommon::WuJiangAttribute bloodBattleHeroAttributes(int heroUid) {
    UserWuJiangManager& heroes = wuJiangManager();
    // No run, or a hero no longer owned: no blood-battle hero (an earlier run's must not stay).
    if (!heroes.setXZWuJiang(heroUid)) heroes.setXZWuJiang(UserWuJiangManager::NoHero);
    const WuJiangInfo* hero = heroes.getXZWuJiang();
    cscommon::WuJiangAttribute attr;
    if (hero) {
        // A record without battle numbers fights with those of the formulas, as on every field.
        const WuJiangInfo ready = pvebattle::readyForBattle(*hero);
        attr.data = ready.attribute.data;
        attr.rigid = ready.attribute.rigid;
        // The run's hero fights with the bonus of his active fetters.
        FettersMgr::getInstance()->excuteFettersAttrEffect(hero->id, attr);
    }
    return attr;
}

void setCardBanditRecord(std::pair<int, int> record) {
    userInfo().getPlayerRecordHandle().updateCardJFRecord(record);
}

} // namespace pveprogress
