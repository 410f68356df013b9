/*
 * Brings a folder of generated files up to date by comparing the digest of a job with the one
 * stamped for its output. runJobs picks the outdated jobs, lets threads claim them through an
 * atomic counter, and after the join rewrites the stamps and deletes stamped outputs that no job
 * names. The stamp file is written last, so a run cut short leaves the old stamps and its changed
 * jobs are made again.
 */
#include "Jobs.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace bake {

namespace {

constexpr const char* kStampFile = ".bake-stamps";

// A line is digest, tab, path. A missing file gives an empty map, so all jobs count as outdated.
std::map<std::string, std::string> readStamps(const std::string& outDir) {
    std::map<std::string, std::string> stamps;
    std::ifstream in(outDir + "/" + kStampFile);
    std::string line;
    while (std::getline(in, line)) {
        auto tab = line.find('\t');
        if (tab != std::string::npos) stamps[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return stamps;
}

} // namespace

std::string digestOf(const std::string& text) {
    // FNV-1a, twice with different seeds: only used to notice changes, never for security.
    uint64_t a = 14695981039346656037ull, b = 1099511628211ull ^ 0x9e3779b97f4a7c15ull;
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 0x100000001b3ull + 0x9e37;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

bool readFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

RunStats runJobs(std::vector<Job>& jobs, const std::string& outDir, bool force, int threads, Diag& diag) {
    RunStats stats;
    auto old = readStamps(outDir);
    std::vector<Job*> todo;
    for (auto& job : jobs) {
        auto it = old.find(job.out);
        if (!force && it != old.end() && it->second == job.digest && fs::exists(outDir + "/" + job.out))
            ++stats.skipped;
        else
            todo.push_back(&job);
    }
    // Bytes rather than vector<bool>, whose packed bits would make threads that mark neighbouring
    // jobs write to the same memory.
    std::vector<char> done(todo.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The increment hands each index to one thread only. The make functions run at the same
        // time, so they must not change shared data without a lock.
        for (size_t i = next++; i < todo.size(); i = next++) {
            Job& job = *todo[i];
            std::string bytes;
            if (!job.make(bytes)) continue;
            if (!writeFileAtomic(outDir + "/" + job.out, bytes)) {
                diag.error(job.where, "cannot write " + outDir + "/" + job.out);
                continue;
            }
            done[i] = 1;
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too; with threads at 1 no other thread
    // is started.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();

    std::map<std::string, std::string> stamps;
    // A job that failed after its digest changed gets no stamp here, so the next run tries it
    // again.
    for (auto& job : jobs) {
        auto it = old.find(job.out);
        if (it != old.end() && it->second == job.digest && !force) stamps[job.out] = job.digest;
    }
    for (size_t i = 0; i < todo.size(); ++i)
        if (done[i]) {
            stamps[todo[i]->out] = todo[i]->digest;
            ++stats.made;
        }
    // Outputs that no source makes any more go, so that a removed picture is missed in tests, not hidden.
    std::map<std::string, bool> wanted;
    for (auto& job : jobs)
        wanted[job.out] = true;
    // This walks the old stamps, not the folder, so a file that was never stamped is left alone.
    for (const auto& [path, digest] : old)
        if (!wanted.count(path)) {
            std::error_code ec;
            if (fs::remove(outDir + "/" + path, ec)) ++stats.removed;
        }
    std::string text;
    for (const auto& [path, digest] : stamps)
        text += digest + "\t" + path + "\n";
    writeFileAtomic(outDir + "/" + kStampFile, text);
    return stats;
}

} // namespace bake
