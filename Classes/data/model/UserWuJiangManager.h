#pragma once
// The heroes the player owns, by uid (ascending uid is the order everywhere), and the hero chosen for each
// mode.

#include "data/model/WuJiangInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>

class GoodsMsg;
class HeroMsg;
class HeroMsg_heroAttributeInfo;

class UserWuJiangManager {
public:
    static constexpr int NoHero = -1;
    // The uid saved by the PvP hero choice ("pvpHeroUid"); the settings store installs it.
    static void setSavedPvpHeroUid(std::function<int()> read) { savedPvpHeroUid() = std::move(read); }

    UserWuJiangManager() = default;
    UserWuJiangManager(const UserWuJiangManager& other) { *this = other; }
    virtual UserWuJiangManager& operator=(const UserWuJiangManager& other);
    virtual ~UserWuJiangManager() = default;

    // False, the new record dropped, when the uid is already owned.
    bool addWuJiang(std::unique_ptr<WuJiangInfo> hero);
    bool addWuJiang(const HeroMsg& msg);
    bool addWuJiang(const HeroMsg_heroAttributeInfo* entry);
    // The hero message of the same field names as one entry of a hero list.
    static HeroMsg toHeroMsg(const HeroMsg_heroAttributeInfo& entry);
    // Updates in place (pointers stay valid), keeping the worn equipment.
    void modifyWuJiang(const WuJiangInfo& hero);
    void modifyWuJiang(const HeroMsg& msg);
    void removeWuJiang(int uid);
    void removeWuJiang(const HeroMsg& msg);
    void modifyWuJiangState(int uid, int state);
    void modifyWuJiangState(const HeroMsg& msg);
    void modifyWuJiangShape(int uid, int shape);
    void modifyWuJiangShape(const HeroMsg& msg);

    WuJiangInfo* getWuJiangById(int uid) const;
    WuJiangInfo* getWuJiangById(std::string_view heroId) const;
    bool isHeroOfSelf(std::string_view heroId) const { return getWuJiangById(heroId) != nullptr; }
    const std::map<int, std::unique_ptr<WuJiangInfo>>& getWuJiangInfos() const { return _wuJiangInfos; }
    size_t size() const { return _wuJiangInfos.size(); }
    ZhuangBeiInfo* getEquiment(int uid, int goodsUid) const;
    ZhuangBeiInfo* getEquiment(int uid, cscommon::EquimentType slot) const;

    void addEquimentToWuJiang(const GoodsMsg& msg);
    void removeEquimentFromWuJiang(const GoodsMsg& msg);
    void modifyEquimentOfWuJiang(const GoodsMsg& msg);

    WuJiangInfo* getPVEWuJiang() const;
    WuJiangInfo* getPVPWuJiang() const;
    WuJiangInfo* getGuardWuJiang() const;
    WuJiangInfo* getPaiWeiWujiang() const;
    WuJiangInfo* getXZWuJiang() const { return getWuJiangById(_xzWuJiangUid); }
    WuJiangInfo* getJiaoFeiWuJiang() const { return getWuJiangById(_jiaoFeiWuJiangUid); }
    WuJiangInfo* getCurSelectWuJiang() const { return getWuJiangById(_curSelectWuJiangUid); }
    bool setXZWuJiang(int uid);
    bool setJiaoFeiWuJiang(int uid);
    bool setCurSelectWuJiang(int uid);
    bool setPaiweiWujiang(int uid);
    int pveWuJiangUid() const { return _pveWuJiangUid; }
    int pvpWuJiangUid() const { return _pvpWuJiangUid; }
    int guardWuJiangUid() const { return _guardWuJiangUid; }

    void cleanup() { _wuJiangInfos.clear(); }

private:
    static std::function<int()>& savedPvpHeroUid() {
        static std::function<int()> read;
        return read;
    }
    WuJiangInfo* heroOfGoods(const GoodsMsg& msg) const;

    int _pveWuJiangUid = NoHero;
    int _pvpWuJiangUid = NoHero;
    int _paiWeiWuJiangUid = NoHero; // ranked room
    int _guardWuJiangUid = NoHero;
    int _xzWuJiangUid = NoHero;      // blood battle
    int _jiaoFeiWuJiangUid = NoHero; // bandit suppression
    int _curSelectWuJiangUid = NoHero;
    std::map<int, std::unique_ptr<WuJiangInfo>> _wuJiangInfos;
};
