#pragma once
// How a skill looks and sounds in the real-time battle: the effects it plays on its user, its sound, the
// sub-definitions it shows on the heroes it reaches, and the layout of its full-screen show. Read once at
// start from a folder of XML files (one file a definition, named after its id) and kept for the process.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cscommon {
class XmlRow;
}

// The sound of a definition. Effects play the file name alone; the other fields are read and kept.
struct SoundDef {
    std::string fileName;
    std::string extension;
    bool random = false;
    int disMin = 0;
    int disMax = 0;

    // The shared sound file: its root carries all five values. Null when the file or one of them is missing.
    static std::unique_ptr<SoundDef> createWithXMLFile(const cscommon::ContentFiles& files,
                                                       std::string_view path);
    // Replaces each field whose text is given (null: unchanged).
    void setParamsWithExternConfig(const char* fileName, const char* extension, const char* random,
                                   const char* disMin, const char* disMax);
};

// Where an effect wants to stand; the effects place their nodes by the hero anchor table instead.
enum class PosType : int {
    None = 0,
    MidWidth = 1,
    MidHeight = 2,
    MidWndWidth = 3,
    MidWndHeight = 4,
};
PosType posTypeFromText(std::string_view text);

// One effect file of a definition and the clip to play in it.
struct AnimateDef {
    PosType xType = PosType::None;
    PosType yType = PosType::None;
    std::string fileName;      // layout or armature file without its ".csb"
    std::string animationName; // empty: nothing to play
    bool loop = false;

    static std::unique_ptr<AnimateDef> createWithXMLElem(const cscommon::XmlRow& elem);
};

struct ActionDef {};

class SkillClientDef {
public:
    virtual ~SkillClientDef() = default;

    // The definition in one file; sub-definitions load from their own files in the same folder. Null when a
    // required element or attribute is missing, a referenced file fails, or the sub-definitions loop back.
    static std::unique_ptr<SkillClientDef> create(const cscommon::ContentFiles& files, std::string_view path);
    static std::unique_ptr<SkillClientDef> buildSkillClientDef(const cscommon::ContentFiles& files,
                                                               std::string_view id, std::string_view path);

    // The folder of the last load; every id inside it names the file folder + id + ".xml".
    static inline std::string g_configFileRoot;
    static std::string fileOfId(std::string_view id) { return g_configFileRoot + std::string(id) + ".xml"; }

    std::string id;
    std::unique_ptr<SoundDef> sound;
    std::map<int, std::unique_ptr<AnimateDef>> animates;
    std::map<int, ActionDef> actions;
    std::map<int, std::unique_ptr<SkillClientDef>> subs;
    std::string animatesOfQuanp; // layout of the full-screen show, without ".csb"; empty for none

    const SkillClientDef* firstSub() const {
        auto it = subs.find(0);
        return it == subs.end() ? nullptr : it->second.get();
    }

private:
    static std::unique_ptr<SkillClientDef> load(const cscommon::ContentFiles& files, std::string_view path,
                                                std::set<std::string>& loading);
};

class SkillClientDefMgr : public Singleton<SkillClientDefMgr> {
public:
    // Loads "generalSkills.xml" and every definition listed in "skills_client.xml" of the folder (ending in
    // "/"). Definitions read before a failure stay.
    bool initSkillClientConfigs(const cscommon::ContentFiles& files, std::string_view folder);
    bool initGeneralSkillId(const cscommon::ContentFiles& files, std::string_view path);
    bool initGenSkillsOpenWithChapter(const cscommon::ContentFiles& files, std::string_view path);

    // Looked up whatever the letter case of the id.
    const SkillClientDef* getSkillDef(std::string_view clientId) const;
    std::vector<std::string> getGeneralSkillId() const { return _generalSkills; }
    // The skills opened at exactly this hero level. The first argument is not used.
    std::vector<std::string> getOwnGenSkillsOfCurChapter(int chapter, int heroLevel) const;
    // The skills opened at every level from 1 up to this one, in level order. The first argument is not used.
    std::vector<std::string> getGenSkillsOfChapter(int chapter, int heroLevel) const;

    size_t size() const { return _defs.size(); }

private:
    std::map<std::string, std::unique_ptr<SkillClientDef>, std::less<>> _defs;
    std::vector<std::string> _generalSkills;
    std::map<int, std::vector<std::string>> _openWithLevel;
};
