#pragma once

#include <string>

// The buildings and frame buttons that gate features, as every screen leading to one names them.
enum class IsBuildOpen : int {
    Campaign = 0,
    BloodBattle = 1,
    BanditSuppression = 2,
    Backpack = 3,
    Heroes = 4,
    Guild = 5,
    Arena = 6,
    Merchant = 7,
    Tavern = 8,
    Stable = 9,
    Mailbox = 10,
    Rankings = 11,
    Button13 = 12,
    Button14 = 13,
    ArenaPractice = 14,
    Homage = 15,
    HeroCollection = 16,
    Friends = 17,
    Blowing = 18,
    HaremEntry = 19,
    Harem = 20,
    GuildOfHome = 21,
    Tasks = 22,
    TrainingTrips = 23, // decided by the campaign and the role level, not by the server
};

inline constexpr int kBuildIdCount = 24;

// The building name an id is looked up under, and the name of its not-open text ("" for none).
const char* buildNameOf(IsBuildOpen id);
const char* buildTextNameOf(IsBuildOpen id);
