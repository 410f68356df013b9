/*
 * Answers progress questions by comparing a chapter and mission with the stored frontier, whose
 * mission is the next one to finish. Modes other than PvE and blood battle give false or 0.
 */
#include "data/model/PlayerRecord.h"

#include "data/tables/ChapterTables.h"

// A chapter without a record reads as mission 1, though isCardJFMissionFinished reports nothing
// finished there.
int PlayerRecord::getCardJFRecord(int chapter) const {
    auto it = cardJFRecord.find(chapter);
    return it == cardJFRecord.end() ? 1 : it->second;
}

bool PlayerRecord::isMissionFinished(int chapter, int mission, int mode) const {
    if (mode == RecordPve) {
        // With the frontier at chapter 3, mission 5, all of chapter 2 is finished and so is 3-4,
        // but 3-5 is not.
        if (chapter != pveChapter) return chapter < pveChapter;
        return mission < pveMission;
    }
    // Blood-battle missions count only within the current chapter; an earlier chapter gives false.
    if (mode == RecordXz) return chapter == xzChapter && mission < xzMission;
    return false;
}

bool PlayerRecord::isMissionToBeFinished(int chapter, int mission, int mode) const {
    if (mode == RecordPve) return chapter == pveChapter && mission == pveMission;
    if (mode == RecordXz) return chapter == xzChapter && mission == xzMission;
    return false;
}

bool PlayerRecord::isMissionCanOpen(int chapter, int mission, int mode) const {
    if (mode == RecordPve) {
        if (chapter != pveChapter) return chapter < pveChapter;
        return mission <= pveMission;
    }
    if (mode == RecordXz) return chapter == xzChapter && mission <= xzMission;
    return false;
}

bool PlayerRecord::isCardJFMissionFinished(int chapter, int mission) const {
    auto it = cardJFRecord.find(chapter);
    // The recorded mission itself counts as finished, unlike the frontier tests above.
    return it != cardJFRecord.end() && it->second >= mission;
}

int PlayerRecord::getPVEChapterRecord() const {
    if (ChapterCfg::getInstance()->isStarOK_chapter(pveChapter)) return pveChapter;
    return pveChapter - 1 < 1 ? 1 : pveChapter - 1;
}

int PlayerRecord::getPVEMissionRecord() const {
    // Must test the same condition as getPVEChapterRecord so that chapter and mission match: at
    // chapter 4 without enough stars, a 10-mission chapter 3 shows as 3-10.
    if (ChapterCfg::getInstance()->isStarOK_chapter(pveChapter)) return pveMission;
    const int previous = pveChapter - 1 < 1 ? 1 : pveChapter - 1;
    return static_cast<int>(ChapterCfg::getInstance()->getMissions(previous).size());
}

int PlayerRecord::getChapterRecord(int mode) const {
    return mode == RecordPve ? getPVEChapterRecord() : mode == RecordXz ? xzChapter : 0;
}

int PlayerRecord::getMissionRecord(int mode) const {
    return mode == RecordPve ? getPVEMissionRecord() : mode == RecordXz ? xzMission : 0;
}
