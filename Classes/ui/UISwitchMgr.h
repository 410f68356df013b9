#pragma once
// Takes the player to a feature: checks that it is open (a home building or the role level), sends the
// feature's first request, waits for the answer and opens its window or scene.

#include "core/Singleton.h"
#include "ui/UISwitchTargetType.h"

class UISwitchMgr : public Singleton<UISwitchMgr> {
public:
    // Targets with an argument: a hero code (tavern route) or a hero uid (hero pages) or hero id
    // (handbook). 1 when the jump was started, 0 when the feature is closed; unknown targets give 1.
    int switchTo(UISwitchTargetType target, int argument = 0);

    int switchToPve();
    int switchToPveHRD();
    int switchToPveJF();
    int switchToPVP();
    int switchToPVPPrac();
    int switchToCanBai();
    int switchToJiuGuan();
    int switchToJiuGuanDetail(int heroCode);
    int switchToCopperRecharge();
    int switchToForageRecharge();
    int switchToYouShang();
    int switchToBackPack();
    int switchToHeroList();
    int switchToHeroInfo(int uid);
    int switchToHeroEquip(int uid);
    int switchToHeroStar(int uid);
    int switchToHeroFetters(int uid);
    int switchToHeroCollect(int heroId);
    int switchToGuildCopyFirst();
    int switchToGuildCopySecond();

    // The last target switched to; windows that find their own target here set it back to None.
    UISwitchTargetType _curTarget = UISwitchTargetType::None;
    // Set by windows that jump straight into a hero's detail page.
    int _isJumpToHero = 0;
    int collectHero() const { return _collectHero; }

private:
    // The tip of a closed feature in a message box; the jump does not start.
    int closed(int tip, int offset);
    int switchToArenaScene(UISwitchTargetType target, bool rooms);
    int switchToHeroPage(UISwitchTargetType target, int uid, int page);
    // The guild dungeon (challenge: straight on to its challenge page, as after a guild fight).
    void switchToGuildCopy(bool challenge);
    static void enterGuildCopy(bool challenge);
    int _collectHero = -1;
};
