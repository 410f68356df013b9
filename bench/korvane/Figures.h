#pragma once
// The benchmark's figures: each is measured once and printed as one line with its budget, ending in
// "ok" or "MISS". Also the small measuring tools the figures share.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;
    double value = 0;
    double budget = 0;
    std::string unit;
    bool atLeast = false; // the budget is a floor (a speed), not a ceiling
    std::string note;     // what the value stands for, when it is not plain
    bool measured = true; // false: could not be measured (the note says why)
};

// Prints the figure's line at once, so that a long run shows its progress.
void report(const Figure& f);
// True when every reported figure met its budget.
bool allMet();

// The value at `fraction` (0..1) of the sorted samples; 0 for none.
double percentile(std::vector<double> samples, double fraction);
// Monotonic microseconds, and the processor time of the calling thread.
int64_t nowMicros();
int64_t threadCpuMicros();
// Resident memory of this process now and at its peak, in MB.
double residentMB();
// The one-minute load average of the machine (runnable threads), 0 when unknown.
double loadAverage();
double peakResidentMB();
// Heap bytes the allocator has handed out and not had back, in MB.
double heapInUseMB();

} // namespace bench
