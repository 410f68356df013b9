/*
 * Creates and destroys the campaign's singletons and sends its first requests. create runs before
 * askAfterLoad, which needs the handlers as well as a loaded role record.
 */
#include "features/pve/PveStartup.h"

#include "core/PveScoreRecord.h"
#include "core/login/UserDataInteract.h"
#include "data/ClientContent.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "features/pve/CampaignCardHeroes.h"
#include "features/pve/CardJFDataInteract.h"
#include "features/pve/JFDataInteract.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveXZDataInteract.h"

namespace pvestartup {

void askAfterLoad() {
    PveDataInteract* pve = PveDataInteract::getInstance();
    pve->sendGetFightTimes();
    const PlayerRecord& record = userInfo().getPlayerRecordHandle();
    // Loads the local stage states and compares them with the role's chapter and mission progress;
    // the full list of scores is requested only when the two do not agree.
    const auto check = PveScoreRecord::getInstance()->readStateToMem(record.getChapterRecord(RecordPve),
                                                                     record.getMissionRecord(RecordPve));
    if (check != PveScoreRecord::Check::Consistent) pve->sendGetScoreRecord();
    pve->sendGetBoxRecord();
}

void create() {
    PveDataInteract::create();
    PveXZDataInteract::create();
    JFDataInteract::create();
    CardJFDataInteract::create();
    // A bandit configuration that cannot be read leaves the mode closed; the game goes on without it.
    JFModelBaseConfig::createWithXml(clientContent(), "jiaofei/jiaoFei.xml");
    TollgateManager::create();
    XZTollgateManager::create();
    campaignheroes::install();
    // Survives destroy, so a second create after a logout does not register the request again. The
    // lambda captures nothing and fetches the handler when it runs, so it reaches the instance
    // alive at that time.
    static bool asking = false;
    if (!asking)
        UserDataInteract::addFirstRequest([] { CardJFDataInteract::getInstance()->sendCardJFRecord(); });
    asking = true;
}

// Takes the singletons down in the reverse order of create.
void destroy() {
    XZTollgateManager::destroy();
    TollgateManager::destroy();
    JFModelBaseConfig::destroy();
    CardJFDataInteract::destroy();
    JFDataInteract::destroy();
    PveXZDataInteract::destroy();
    PveDataInteract::destroy();
}

} // namespace pvestartup
