/*
 * Turns a stream of recorded samples into begin, succeed and fail verdicts. Each pass joins the
 * samples left over from the last one with the fresh ones, measures the whole blocks and compares
 * the level with that of the previous measured pass. The verdicts thus depend on passes arriving
 * in recording order, and the class does no locking, so callers must not overlap pass and reset.
 */
#include "battle/blow/BlowDetector.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr const char* kTag = "blow";
constexpr std::size_t kDistinctValues = 32769; // 0 ... 32768
} // namespace

BlowEntropy BlowDetector::entropy(std::vector<std::int32_t>& samples) {
    if (samples.empty()) return {};
    std::vector<std::uint32_t> counts(kDistinctValues, 0);
    double sum = 0;
    for (std::int32_t& s : samples) {
        // The samples are 32 bits wide here, so -32768 becomes 32768 without overflow and lands in
        // the last slot of counts. A larger magnitude would index past the table.
        s = std::abs(s);
        sum += s;
        ++counts[static_cast<std::size_t>(s)];
    }
    double mean = sum / static_cast<double>(samples.size());
    // Silence has a mean of 0, whose logarithm is minus infinity; the floor of 1 makes the level
    // simply -E.
    if (mean < 1.0) mean = 1.0;
    double e = 0;
    for (std::uint32_t c : counts) {
        if (c == 0) continue;
        // 2048 samples that all differ add 15 / 32767 each, about 0.94 together; 2048 equal ones
        // give p = 0.0625 and an E of only 0.25, below the threshold.
        const float p = static_cast<float>(c) / kCountScale;
        e += -static_cast<double>(p) * std::log2(static_cast<double>(p));
    }
    // At a mean of 4096 the factor is 1.2 - 1 = 0.2, so an E of 0.7 gives a level of 0.14.
    return {e, e * (0.1 * std::log2(mean) - 1.0)};
}

void BlowDetector::reset() {
    _surplus.clear();
    _block.clear();
    _lastBlockSize = 0;
}

BlowingMatchType BlowDetector::pass(const std::vector<std::int16_t>& fresh) {
    const std::size_t total = _surplus.size() + fresh.size();
    // The mask rounds down to whole blocks and works only while kBlockSamples is a power of two:
    // 1300 samples give 1024 to analyse and 276 to carry over.
    const std::size_t whole = total & ~(kBlockSamples - 1);
    _workSize = total;
    _block.clear();
    _block.reserve(whole);
    std::vector<std::int16_t> rest;
    rest.reserve(total - whole);
    std::size_t i = 0;
    auto take = [&](std::int16_t s) {
        if (i++ < whole)
            _block.push_back(s);
        else
            rest.push_back(s);
    };
    for (std::int16_t s : _surplus)
        take(s);
    for (std::int16_t s : fresh)
        take(s);
    // Replaced only now, because the loop above still reads the old leftovers.
    _surplus = std::move(rest);
    _lastBlockSize = whole;
    // Too little for one block: the samples wait, and the pass counts for nothing (a level of 0 / 0
    // would hide the next begin or fail).
    if (whole == 0) return BlowingMatchType::eNone;

    _last = entropy(_block);
    const double e = _last.entropy;
    const double l = _last.level;
    ++_passesSinceBegin;
    eng::log::debug(kTag, "BlowingMatchType::getEntropy  {}<=======================>{}", e, l);

    BlowingMatchType verdict = BlowingMatchType::eNone;
    if (e > kEntropyThreshold && l > kLevelThreshold && _previousLevel < kLevelThreshold) {
        eng::log::debug(kTag, "BlowingMatchType::eBegin <=======================");
        _begun = true;
        _passesSinceBegin = 0;
        verdict = BlowingMatchType::eBegin;
    } else if (e > kEntropyThreshold && l < kLevelThreshold && _previousLevel > kLevelThreshold) {
        eng::log::debug(kTag, "BlowingMatchType::eFail <=======================");
        _begun = false;
        verdict = BlowingMatchType::eFail;
    }
    // The count is 1 only on the pass right after a begin, which set it to 0. With E high, levels
    // of 0.05, 0.2 and 0.3 give none, begin and success; a fail on that pass has already cleared
    // _begun, so it stands.
    if (_begun && _passesSinceBegin == 1) {
        eng::log::debug(kTag, "BlowingMatchType::eSucc <=======================");
        verdict = BlowingMatchType::eSucc;
    }
    _previousLevel = l;
    return verdict;
}
