#pragma once
// What a card buff looks like on the field: its state icon and the animations played when it is got,
// when it acts and when it ends, read once from the buff display folder. Each buff has one display file
// "<buff id>_client.xml" named by the folder's list "cardBuffs_client.xml".

#include "cscommon/table/XmlTable.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

// Which part of a show an animation is: at the holder first, flying to the targets, or on them.
enum CardBuffArmType : int {
    kBuffArmNone = 0,
    kBuffArmBegin = 1,
    kBuffArmMoving = 2,
    kBuffArmEnd = 3,
};

// Where an animation stands: on one hero, or on a place of the formation (a row, a column, the whole
// side, the middle of the field, the general tokens).
enum CardBuffPosType : int {
    kBuffPosNone = 0,
    kBuffPosSingle = 1,
    kBuffPosLine = 2,
    kBuffPosColumn = 3,
    kBuffPosAll = 4,
    kBuffPosCenter = 5,
    kBuffPosJiangJunLing = 6,
};

struct CardBuffAnimateDef {
    std::string filename;      // the animation's layout file
    std::string animationName; // the clip in that file's timeline
    CardBuffArmType armType = kBuffArmNone;
    bool loop = false;
    CardBuffPosType posType = kBuffPosNone;
    bool isIcon = false; // a looping get animation that stands for the icon and is not played
    std::string soundFileName;
};

using CardBuffAnimates = std::map<int, CardBuffAnimateDef>; // index of the accepted entry -> animation

class CardBuffUIDef {
public:
    static inline std::string card_configFileRoot = "skillCard/buffCard/";
    // Null (with the file, line and reason logged, and kept in `error` when given) when the file is
    // missing, does not parse or its root has no "id".
    static std::unique_ptr<CardBuffUIDef> create(const std::string& path,
                                                 std::optional<cscommon::TableError>* error = nullptr);

    const std::string& id() const { return _id; }
    const std::string& statePic() const { return _statePic; }
    CardBuffAnimates getCardAnimatesGetDef() const { return _get; }
    CardBuffAnimates getCardAnimatesTrgDef() const { return _trg; }
    CardBuffAnimates getCardAnimatesRemoveDef() const { return _remove; }

    static CardBuffArmType armTypeOf(const std::string& word);
    static bool loopOf(const std::string& word);
    static CardBuffPosType posTypeOf(const std::string& word);

private:
    static CardBuffAnimates readAnimates(cscommon::XmlRow element);

    std::string _id;
    std::string _statePic;
    CardBuffAnimates _get, _trg, _remove;
};

// Every buff display, by display id in lower case.
class CardBuffUIDefMgr {
public:
    static constexpr const char* kListFile = "cardBuffs_client.xml";

    static CardBuffUIDefMgr* getInstance();
    static void destroy();

    // Reads the folder's list and every display file it names; false at the first that fails (what was
    // read before stays). An id listed twice, in any letter case, keeps its first display.
    bool initBuffClientConfigs(const std::string& folder);
    const CardBuffUIDef* getBuffDef(const std::string& displayId) const;
    // The effect files and sounds of every display, for a battle to load before it starts.
    void collectAssets(std::set<std::string>& effects, std::set<std::string>& sounds) const;
    void cleanup() { _defs.clear(); }
    size_t size() const { return _defs.size(); }
    // The first problem of the last load, with its file and line.
    const std::optional<cscommon::TableError>& error() const { return _error; }

private:
    std::map<std::string, std::unique_ptr<CardBuffUIDef>> _defs;
    std::optional<cscommon::TableError> _error;
};
