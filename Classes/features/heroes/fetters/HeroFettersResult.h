#pragma once
// Who a hero brings along into battle from his fetters: nobody, a bonded hero, or a bonded hero whose blood
// is set to a share of its maximum. The bonded hero is a copy of the owned one, so the battle may change it.

#include <memory>

class WuJiangInfo;

enum FettersResultType : int {
    FettersNone = 0,
    FettersBloodShare = 1,
    FettersHero = 2,
};

class HeroFettersResult {
public:
    HeroFettersResult();
    ~HeroFettersResult();
    HeroFettersResult(const HeroFettersResult& other);
    HeroFettersResult& operator=(const HeroFettersResult& other);

    // Type 2 copies the hero; type 1 copies it and sets its blood to `percent` of its maximum; any other
    // type only changes the type.
    void set(int type, const WuJiangInfo& hero, int percent = 0);

    int type = FettersNone;
    std::unique_ptr<WuJiangInfo> hero;
};
