#include "features/pve/PveProgress.h"

#include "data/UserInfoAccess.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/ChapterTables.h"
#include "features/pve/ChapterOpenConditionCfg.h"

namespace pveprogress {
namespace {
constexpr int kCampaign = 1;
} // namespace

bool isMissionFinished(int chapter, int mission) {
    return userInfo().getPlayerRecordHandle().isMissionFinished(chapter, mission);
}

int shownChapter() {
    return userInfo().getPlayerRecordHandle().getChapterRecord(kCampaign);
}

int missionCount(int chapter) {
    return static_cast<int>(ChapterCfg::getInstance()->getMissions(chapter).size());
}

bool isChapterStarsReached(int chapter) {
    return ChapterOpenConditionCfg::getInstance()->isStarOK_chapter(chapter);
}

void setBloodBattleFrontier(int chapter, int progress) {
    userInfo().updateXZRecord(chapter, progress);
}

cscommon::WuJiangAttribute bloodBattleHeroAttributes(int heroUid) {
    UserWuJiangManager& heroes = wuJiangManager();
    heroes.setXZWuJiang(heroUid);
    const WuJiangInfo* hero = heroes.getXZWuJiang();
    cscommon::WuJiangAttribute attr;
    if (hero) {
        attr.data = hero->attribute.data;
        attr.rigid = hero->attribute.rigid;
    }
    return attr;
}

void setCardBanditRecord(std::pair<int, int> record) {
    userInfo().getPlayerRecordHandle().updateCardJFRecord(record);
}

} // namespace pveprogress
