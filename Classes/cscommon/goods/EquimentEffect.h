#pragma once
// The attribute effect of one piece of equipment as the server sends it, and the sum over a hero's worn set.

namespace cscommon {

struct EquimentEffect {
    float gong = 0;
    float fang = 0;
    float minjie = 0;
    float xue = 0;
    float zhuan = 0;
    float li = 0;
    float liPercent = 0;    // fraction: the wire's percent / 100
    float zhuanPercent = 0; // fraction
    float tanXing = 0;
    int equipType = 0;
    int mainPro = 0; // HeroAttribIdx
    float mainValue = 0;
    int upGrade = 0;
    int atn = 0;
    int apn = 0;
    int adDef = 0;
    int apDef = 0;
    int speed = 0;
    int parry = 0;
    int dodge = 0;
    int bodynum = 0;

    virtual ~EquimentEffect() = default;
    // Sums values; keeps this side's equipType and mainPro.
    virtual EquimentEffect& operator+=(const EquimentEffect& other);
    // The same sums, with equipType and mainPro 0.
    virtual EquimentEffect operator+(const EquimentEffect& other) const;
};

inline EquimentEffect& EquimentEffect::operator+=(const EquimentEffect& o) {
    gong += o.gong;
    fang += o.fang;
    minjie += o.minjie;
    xue += o.xue;
    zhuan += o.zhuan;
    li += o.li;
    liPercent += o.liPercent;
    zhuanPercent += o.zhuanPercent;
    tanXing += o.tanXing;
    mainValue += o.mainValue;
    upGrade += o.upGrade;
    atn += o.atn;
    apn += o.apn;
    adDef += o.adDef;
    apDef += o.apDef;
    speed += o.speed;
    parry += o.parry;
    dodge += o.dodge;
    bodynum += o.bodynum;
    return *this;
}

inline EquimentEffect EquimentEffect::operator+(const EquimentEffect& other) const {
    EquimentEffect sum = *this;
    sum += other;
    sum.equipType = 0;
    sum.mainPro = 0;
    return sum;
}

} // namespace cscommon
