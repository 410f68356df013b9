// Drives a fuzz target without libFuzzer: every seed file named on the command line (or found in a named
// folder), then a fixed number of seeded mutations of them, so that a run repeats exactly. Seeds ending in
// ".hex" are written as hexadecimal text (blanks and "#" comments ignored); others are taken as they are.
// The input of a finding (a broken invariant, a sanitizer's report) is written to "finding-<pid>" in the
// working folder, to replay with the same program or with its libFuzzer build.
//
//     fuzz-frame [--mutations N] [--seed S] CORPUS...
#include "FuzzTarget.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxMutatedSize = 64 * 1024;
constexpr int kMaxEditsPerInput = 6;

// Pieces that matter to the readers under test: markup, JSON, XML, formulas and frame lengths.
const std::string kTokens[] = {"<",
                               ">",
                               "'",
                               "\"",
                               "{",
                               "}",
                               "[",
                               "]",
                               ",",
                               "(",
                               ")",
                               "*",
                               "/",
                               "-",
                               "e9",
                               "<a>",
                               "</a>",
                               "&#x0;",
                               "\0",
                               "\xff",
                               "1e39",
                               "recode",
                               "server",
                               "\xff\xff\xff\x7f",
                               "\x08\x00\x00\x00"};

int fromHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readSeed(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (path.extension() != ".hex") {
        out = std::move(text);
        return true;
    }
    out.clear();
    int high = -1;
    bool comment = false;
    for (const char c : text) {
        if (c == '\n') comment = false;
        if (comment || c == '#') {
            comment = true;
            continue;
        }
        const int digit = fromHex(c);
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0;
}

const std::string* g_current = nullptr;

// Async-signal-safe: only open, write and close.
void keepFinding() {
    if (!g_current) return;
    char name[32] = "finding-";
    int at = 8;
    char digits[16];
    int n = 0;
    for (long pid = ::getpid(); pid > 0 && n < 16; pid /= 10)
        digits[n++] = static_cast<char>('0' + pid % 10);
    while (n > 0)
        name[at++] = digits[--n];
    name[at] = '\0';
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const ssize_t wrote = ::write(fd, g_current->data(), g_current->size());
    (void)wrote;
    ::close(fd);
    static const char told[] = "the input of this finding is in the working folder: ";
    (void)!::write(2, told, sizeof(told) - 1);
    (void)!::write(2, name, static_cast<std::size_t>(at));
    (void)!::write(2, "\n", 1);
}

void run(const std::string& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    g_current = nullptr;
}

std::string mutate(std::string input, std::mt19937_64& random) {
    const int edits = 1 + static_cast<int>(random() % kMaxEditsPerInput);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 5) {
        case 0: // flip a byte
            if (at < input.size()) input[at] = static_cast<char>(input[at] ^ (1 << (random() % 8)));
            break;
        case 1: // drop a range
            if (at < input.size())
                input.erase(at, 1 + random() % std::min<std::size_t>(16, input.size() - at));
            break;
        case 2: { // insert a token
            const std::string& token = kTokens[random() % std::size(kTokens)];
            input.insert(at, token.empty() ? std::string(1, '\0') : token);
            break;
        }
        case 3: // repeat a range
            if (at < input.size()) {
                const std::string piece = input.substr(at, 1 + random() % 32);
                const std::size_t times = 1 + random() % 8;
                for (std::size_t t = 0; t < times; ++t)
                    input.insert(at, piece);
            }
            break;
        default: // a random byte
            input.insert(at, 1, static_cast<char>(random() & 0xFF));
            break;
        }
    }
    if (input.size() > kMaxMutatedSize) input.resize(kMaxMutatedSize);
    return input;
}

} // namespace

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

int main(int argc, char** argv) {
    std::signal(SIGABRT, [](int) { keepFinding(); });
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(keepFinding);
    long mutations = 0;
    std::uint64_t seed = 1;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::atol(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            paths.emplace_back(arg);
        }
    }
    std::vector<std::filesystem::path> files;
    for (const auto& path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::string input;
        if (!readSeed(file, input)) {
            std::fprintf(stderr, "%s: cannot read this seed\n", file.string().c_str());
            return 2;
        }
        run(input);
        seeds.push_back(std::move(input));
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds given\n");
        return 2;
    }
    std::mt19937_64 random(seed);
    for (long i = 0; i < mutations; ++i) {
        // Mutations build on each other now and then, so that long inputs also come up.
        std::string input = mutate(seeds[random() % seeds.size()], random);
        run(input);
        if (random() % 4 == 0 && seeds.size() < 4096) seeds.push_back(std::move(input));
    }
    std::printf("%zu seeds and %ld mutations: no findings\n", files.size(), mutations);
    return 0;
}
