#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
}

// The favour game's data: how each personality takes each conversation option (gear), what each reaction
// level is worth (mark), the texts of the options, the ladies' answers and opening lines, their answers to
// gifts, and the last gift the server confirmed.
class HaremDataMgr : public Singleton<HaremDataMgr> {
public:
    // Personality 1-14 and behaviour 10-18 from their table words, ASCII case ignored; 0 when unknown.
    static int createConcubineTypeByString(std::string_view name);
    static int createBehaviorTypeByString(std::string_view name);

    bool initBehaviorsGearWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initBehaviorsMarkWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initBehaviorDampingWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initConductDialog_questionWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initConduceDialog_answerWithXml(const cscommon::ContentFiles& files, std::string_view path);
    bool initConduceDialog_beginWithXMl(const cscommon::ContentFiles& files, std::string_view path);
    bool initConduceDialog_usePropWithXml(const cscommon::ContentFiles& files, std::string_view path);

    // key = behaviour type * 100 + option number; 1 when unknown.
    int getHaremBehaviorGear(int personality, int key) const;
    float getHaremBehaviorMark(int behavior, int level) const;
    float getRepeatDamping(int behavior) const;
    std::pair<float, float> getOutOfDamping(int behavior) const; // (request, power)
    std::string getBehaviorTypeNameByType(int behavior) const;
    std::vector<std::string> getQuestionByBehaviorType_big(int behavior) const;
    std::vector<std::string> getQuestionByIndex(int behavior, int option) const;
    std::string getAnswer_behavior(int behavior, int level) const;
    // One of the personality's opening lines, drawn evenly.
    std::string getBeginTip(int personality) const;
    std::map<int, std::string> getAnswer_usePropById(const std::string& propId) const;

    void updatePropUseSucc(const std::string& propId, int count);
    std::pair<std::string, int> getPropUseInfo() const { return _lastPropUse; }

private:
    std::map<int, std::map<int, int>> _gear;
    std::map<int, std::map<int, float>> _mark;
    std::map<int, float> _repeatDamping;
    std::map<int, std::pair<float, float>> _outOfDamping;
    std::map<int, std::string> _behaviorNames;
    std::map<int, std::vector<std::string>> _optionLabels;
    std::map<std::pair<int, int>, std::vector<std::string>> _optionPhrasings;
    std::map<std::pair<int, int>, std::vector<std::string>> _answers;
    std::map<int, std::vector<std::string>> _openingLines;
    std::map<std::string, std::map<int, std::string>> _propAnswers;
    std::pair<std::string, int> _lastPropUse{"", 0};
};
