/*
 * Turns measurements into budget verdicts and supplies the clocks and memory readings behind them.
 * Reporting a figure prints its line and folds the result into one process-wide flag, which allMet
 * later returns, so the answer covers only what has been reported so far. The readings come from
 * /proc, the POSIX clocks and glibc's allocator.
 */
#include "Figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <sstream>

namespace bench {
namespace {
// Once cleared by a miss it stays cleared; with nothing reported it is still true.
bool g_allMet = true;

// A "Vm...:  1234 kB" line of /proc/self/status, in MB.
double statusMB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) {
            std::istringstream fields(line.substr(key.size() + 1));
            double kb = 0;
            fields >> kb;
            return kb / 1024;
        }
    return 0;
}
} // namespace

void report(const Figure& f) {
    // Meeting the budget exactly passes, and an unmeasured figure is a MISS whatever its value.
    const bool met = f.measured && (f.atLeast ? f.value >= f.budget : f.value <= f.budget);
    if (!met) g_allMet = false;
    const char* bound = f.atLeast ? ">=" : "<=";
    char line[512];
    std::snprintf(line, sizeof line, "%-58s %10.2f %-6s budget %s %8.2f %-6s %s", f.name.c_str(),
                  f.measured ? f.value : 0.0, f.unit.c_str(), bound, f.budget, f.unit.c_str(),
                  met ? "ok" : "MISS");
    std::printf("%s%s%s\n", line, f.note.empty() ? "" : "  # ", f.note.c_str());
    std::fflush(stdout);
}

bool allMet() {
    return g_allMet;
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // The nearest-rank sample: the smallest for 0, the largest for 1.
    const auto rank = static_cast<size_t>(std::ceil(fraction * double(samples.size())));
    // With 5 samples and 0.5, ceil(2.5) is 3, so index 2, the middle one; with 40 and 0.99 the
    // rank is 40, the largest.
    return samples[std::min(rank == 0 ? 0 : rank - 1, samples.size() - 1)];
}

int64_t nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

double loadAverage() {
    double load = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

double residentMB() {
    return statusMB("VmRSS");
}
double peakResidentMB() {
    return statusMB("VmHWM");
}
double heapInUseMB() {
    const struct mallinfo2 info = mallinfo2();
    // glibc counts blocks it maps directly in hblkhd, apart from uordblks, so both are summed.
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

} // namespace bench
