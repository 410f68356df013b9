#pragma once
// Kinds and numbers that the tables, the player model and the server share. The values are fixed by the wire
// and by the tables.

namespace cscommon {

// The kind of a goods id, from its two-letter prefix.
enum GoodsType : int {
    GoodsNone = 0,
    GoodsEquipment = 1,     // "zb"
    GoodsProp = 2,          // "dj"
    GoodsSoulStone = 3,     // "hs"
    GoodsMaterial = 4,      // "cl"
    GoodsSkillBook = 5,     // "js"
    GoodsConcubineItem = 7, // "xs"
};

// The slot a piece of equipment is worn in.
enum EquimentType : int {
    EquipWeapon = 0,
    EquipClothes = 1,
    EquipMount = 2,
    EquipHelmet = 3,
    EquipBelt = 4,
    EquipNone = 10,
};

// Hero attributes as the hero tables and formulas index them.
enum HeroAttribIdx : int {
    AttribNone = 0,
    AttribGong = 1, // attack
    AttribAtn = 2,
    AttribApn = 3,
    AttribFang = 4, // defence
    AttribAddef = 5,
    AttribApdef = 6,
    AttribCrit = 7, // "bao", minjie
    AttribSpeed = 8,
    AttribParry = 9,
    AttribDodge = 10,
    AttribBodynum = 11,
    AttribXue = 12, // blood
    AttribCount = 13,
};

enum MoneyType : int {
    MoneyNone = 0,
    MoneyIngot = 1,  // realMoney, yuanBao
    MoneyCopper = 2, // gameMoney, tongBi
};

enum HeroSkillType : int {
    SkillTypeNone = 0,
    SkillActive = 1,
    SkillPassive = 3,
};

enum GameSexType : int {
    SexUnknown = 0,
    SexMale = 1,
    SexFemale = 2,
};

// Which mode a hero is deployed for.
enum HeroState : int {
    HeroStateNone = 0,
    HeroStatePve = 1,
    HeroStatePvp = 2,
    HeroStatePveAndPvp = 3,
    HeroStateGuard = 4,
};

enum UserState : int {
    UserStateInitial = 0,
    UserStateOffline = 1,
    UserStateInGame = 2,
};

// Item uids: below this a backpack item; from here to WornUidEnd an item worn by a hero.
constexpr int WornUidBegin = 10000;
constexpr int WornUidEnd = 20000;

} // namespace cscommon
