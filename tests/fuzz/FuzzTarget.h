#pragma once
// One fuzz target over a reader of outside data. Each target defines LLVMFuzzerTestOneInput; under the
// fuzzing build libFuzzer drives it, otherwise ReplayMain.cpp feeds it the committed seeds and a few
// thousand seeded mutations of them. A broken invariant aborts with a line that names it, so both drivers
// report it as a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
