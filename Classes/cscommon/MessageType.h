#pragma once

#include <cstdint>

namespace cscommon {

// The number at the head of every frame on the game-server connection. Each number names one
// top-level message of CSMessage.proto, the same in both directions. 14 and 33 name nothing, and
// BuyMaMsg is never framed, so it has no number.
enum class MessageType : std::int32_t {
    Empty = 0, // no payload: the heartbeat, and the notice sent at logout
    Login = 1, // LoginMsg
    Role = 2,  // RoleMsg
    Hero = 3,  // HeroMsg
    Goods = 4, // GoodsMsg
    Pve = 5,   // PveMsg
    PvpList = 6,
    PvpRequest = 7,
    PvpBattle = 8,
    Xuezhan = 9, // blood battle
    EquipCreate = 10,
    EquipPower = 11,
    Shop = 12,         // travelling merchant
    Majiu = 13,        // horses
    Fastfighting = 15, // training ground
    RankingList = 16,
    Jiaofei = 17, // bandit suppression
    JiuGuan = 18, // tavern
    Error = 19,   // ErrorMsg, server to client only
    Friend = 20,
    Jjc = 21, // arena
    BuildOpen = 22,
    Mail = 23,
    CanBai = 24, // homage
    BuySoul = 25,
    Task = 26,
    JiBan = 27, // fetters
    Discovery = 28,
    SellGoods = 29,
    DiscoveryBuild = 30,
    Guide = 31,
    Exchange = 32,
    Sign = 34,
    Chat = 35,
    GroupGift = 36,
    Notice = 37,
    BarrageNew = 38,
    RoleBehavior = 39,
    QualiyingRank = 40,
    PvpChat = 41,
    CaptureHero = 42,
    Fief = 43,
    JiuGuanDraw = 44,
    Harem = 45,
    CardJiaofei = 46,
    Guild = 47,
    OnlineReward = 48,
    QualiyingBattle = 49,
    Experience = 50, // training trips
    PayReward = 51,
    RmbGift = 52,
    PlatformGift = 53,
    RealMoneyConsumeReward = 54,
};

// One past the highest number in use; dispatch tables are sized by it.
inline constexpr int kMessageTypeCount = 55;

constexpr std::int32_t toInt(MessageType type) {
    return static_cast<std::int32_t>(type);
}

} // namespace cscommon
