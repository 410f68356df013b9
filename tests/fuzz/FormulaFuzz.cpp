// The formula evaluator over hostile table texts: variables put in place, both random notations resolved,
// then parsed and evaluated. No text crashes, loops or reads past its end, and the whole-number form of
// any result is defined.
#include "FuzzTarget.h"

#include "cscommon/battle/Random.h"
#include "cscommon/formula/FormulaBinTree.h"
#include "cscommon/formula/FormulaText.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cscommon::seedRandom(size);
    std::string text(reinterpret_cast<const char*>(data), size);
    (void)cscommon::evaluateFormula(text);

    cscommon::replace_all(text, "star", 3.5f);
    cscommon::replace_all(text, "level", 60);
    cscommon::replace_all(text, "", 1); // an empty name matches nothing
    std::vector<std::string> pieces;
    cscommon::split(text, "|", pieces);
    for (const std::string& piece : pieces) {
        FUZZ_CHECK(!piece.empty());
    }
    cscommon::cacule_all_interval_val(text);
    (void)cscommon::cacule_all_random_chance_val(text);
    const float value = cscommon::evaluateFormula(text);
    (void)cscommon::truncateResult(value);
    return 0;
}
