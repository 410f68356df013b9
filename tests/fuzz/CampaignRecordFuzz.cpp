// The campaign record ("pveScoreRecord.xml") damaged or written by hand: it reads against any frontier,
// every lookup answers, and a stage recorded afterwards is kept across a restart.
#include "FuzzTarget.h"
#include "SavedFiles.h"

#include "core/PveScoreRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::putSavedFile("pveScoreRecord.xml", data, size);
    const int chapter = size > 0 ? data[0] % 8 : 1;
    const int mission = size > 1 ? data[1] % 12 : 1;
    PveScoreRecord* record = PveScoreRecord::getInstance();
    (void)record->readStateToMem(chapter, mission);
    for (const auto& [stage, score] : record->getScoreFromMem()) {
        (void)record->isMissionFinished(stage.first, stage.second);
        (void)record->getFightTimes(stage.first, stage.second);
        (void)score;
    }
    const bool kept = record->setMissionState(1, 1, 3);
    PveScoreRecord::destroy();
    record = PveScoreRecord::getInstance();
    if (kept && record->readStateToMem(2, 1) == PveScoreRecord::Check::Consistent) {
        FUZZ_CHECK(record->isMissionFinished(1, 1));
        FUZZ_CHECK(record->getScoreFromMem(1, 1) == 3);
    }
    PveScoreRecord::destroy();
    return 0;
}
