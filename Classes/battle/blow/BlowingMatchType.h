#pragma once
// The verdict of one pass of blow detection.
enum class BlowingMatchType : int {
    eNone = 0,  // nothing to report
    eBegin = 1, // a blow has begun
    eSucc = 2,  // the blow held through the next pass
    eFail = 3,  // the blow faded while the sound stayed noisy
};
