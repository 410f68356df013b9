#pragma once
// The sound analysis behind blowing into the microphone: samples arrive in passes, are cut into whole
// 512-sample blocks (the rest waits for the next pass), and each pass is judged by two numbers:
//   E, the spread of the sample values (many different loud values: wind noise on the microphone), and
//   L, E weighted by the loudness, positive only when the mean absolute sample exceeds 1024.
// A blow begins when E and L both rise above their thresholds, succeeds when it holds through the next
// pass, and fails when L drops below its threshold while E stays high.
//
// Plain logic without threads or nodes; BlowingCtrlLayer runs it on its worker.
#include "battle/blow/BlowingMatchType.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct BlowEntropy {
    double entropy = 0; // E
    double level = 0;   // L
};

class BlowDetector {
public:
    static constexpr std::size_t kBlockSamples = 512;
    static constexpr std::size_t kInitialWorkSize = 5120;
    static constexpr double kEntropyThreshold = 0.4;
    static constexpr double kLevelThreshold = 0.12;
    // E divides each value's count by this constant, not by the sample count, so that a pass of 2048
    // samples can reach about 0.94 while a quiet or steady sound stays low.
    static constexpr float kCountScale = 32767.0f;

    // E and L over the samples, which are replaced by their absolute values (-32768 counts as 32768).
    // An empty list gives (0, 0).
    static BlowEntropy entropy(std::vector<std::int32_t>& samples);

    // Starts afresh: drops the samples waiting for a block. The previous level, the begun flag and the
    // passes since the begin stay, as the sound before a pause still counts as "before".
    void reset();
    // One pass over newly recorded samples; the verdict of the pass.
    BlowingMatchType pass(const std::vector<std::int16_t>& fresh);

    double previousLevel() const { return _previousLevel; }
    int passesSinceBegin() const { return _passesSinceBegin; }
    bool isBegun() const { return _begun; }
    std::size_t surplusCount() const { return _surplus.size(); }
    // Samples analysed by the last pass (a multiple of 512; 0 when it only carried samples over).
    std::size_t lastBlockSize() const { return _lastBlockSize; }
    std::size_t workSize() const { return _workSize; }

private:
    std::vector<std::int16_t> _surplus;
    std::vector<std::int32_t> _block;
    std::size_t _workSize = kInitialWorkSize;
    std::size_t _lastBlockSize = 0;
    bool _begun = false;
    int _passesSinceBegin = 0;
    double _previousLevel = 0.0;
    BlowEntropy _last;
};
