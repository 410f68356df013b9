#pragma once

// The places the feature router can take the player to. Tasks, result screens, hero pages and the
// welfare panel name their go-to target with these values; no other values are accepted.
enum class UISwitchTargetType : int {
    None = 0,
    Pve = 1,             // campaign chapters
    PveHRD = 2,          // blood battle
    PveJF = 3,           // bandit suppression
    Pvp = 4,             // arena
    PvpPractice = 5,     // arena practice
    CanBai = 6,          // hero homage
    JiuGuan = 7,         // tavern
    JiuGuanDetail = 8,   // tavern route detail, with a hero code
    CopperRecharge = 10, // currency exchange, ingots to copper
    ForageRecharge = 11, // currency exchange, copper to stamina
    YouShang = 12,       // travelling merchant
    BackPack = 13,
    HeroList = 14,
    HeroInfo = 15,    // with a hero uid
    HeroEquip = 16,   // with a hero uid
    HeroStar = 17,    // with a hero uid
    HeroFetters = 18, // with a hero uid
    HeroCollect = 19, // hero handbook, with a hero id
    GuildCopyFirst = 20,
    GuildCopySecond = 21,
};
