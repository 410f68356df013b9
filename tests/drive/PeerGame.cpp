/*
 * Runs a second program as a child process and holds two processes to nearly the same frame count
 * through one shared memory page. One side makes and clears the page with lead() before the other
 * maps it with followFromEnvironment(). From then on both call stepped() after a frame, which
 * raises the caller's own counter and only reads the other one. The child is watched through
 * waitpid, so running() both tells whether it lives and collects its exit status, while tail()
 * reads back the log its output went to.
 */
#include "PeerGame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <new>
#include <thread>

namespace drive {

bool Lockstep::lead(const std::string& path, std::string& error) {
    stop();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    // The fresh file is empty, and touching a mapped page past the end of its file raises SIGBUS,
    // so it gets its size first.
    if (fd < 0 || ::ftruncate(fd, sizeof(SharedSteps)) != 0) {
        if (fd >= 0) ::close(fd);
        error = "the page the two games keep step on could not be made: " + path;
        return false;
    }
    void* at = ::mmap(nullptr, sizeof(SharedSteps), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) {
        error = "the page the two games keep step on could not be mapped: " + path;
        return false;
    }
    _page = new (at) SharedSteps{};
    _side = 0;
    return true;
}

bool Lockstep::followFromEnvironment() {
    const char* path = std::getenv(kEnvironment);
    if (!path || !*path) return false;
    const int fd = ::open(path, O_RDWR);
    if (fd < 0) return false;
    void* at = ::mmap(nullptr, sizeof(SharedSteps), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED) return false;
    // Only a cast: constructing the page again here would wipe the counts the leading side may
    // already have made.
    _page = static_cast<SharedSteps*>(at);
    _side = 1;
    return true;
}

void Lockstep::stepped(const std::function<bool()>& otherRuns) {
    if (!_page) return;
    const std::int64_t mine = ++_page->frames[_side];
    int checks = 0;
    // With a slack of 3, a side that has just counted frame 10 waits until the other has reached
    // 7.
    while (mine > _page->frames[1 - _side].load() + kSlack) {
        // Now and then: has the other game gone?
        if (++checks % 64 == 0 && !otherRuns()) return;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
}

void Lockstep::stop() {
    if (_page) ::munmap(_page, sizeof(SharedSteps));
    _page = nullptr;
}

PeerGame::~PeerGame() {
    if (running()) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

bool PeerGame::start(const std::string& program, const std::vector<std::string>& args,
                     const std::string& logPath, std::string& error) {
    _log = logPath;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = "the second game could not be started";
        return false;
    }
    // In the child. A program that cannot be executed shows only later, as exit code 127, because
    // start() has already returned true in the parent. _exit skips the destructors and buffered
    // output copied from the parent.
    if (pid == 0) {
        const int out = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(out);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    _pid = pid;
    _exit = -1;
    return true;
}

bool PeerGame::running() {
    if (_pid < 0) return false;
    int status = 0;
    const pid_t done = ::waitpid(_pid, &status, WNOHANG);
    if (done == 0) return true;
    // Death by a signal, or a waitpid that fails, is reported as 128. Clearing _pid afterwards
    // keeps a collected process number, which the system may hand out again, from being waited for
    // or killed.
    _exit = done == _pid && WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    _pid = -1;
    return false;
}

std::string PeerGame::tail(int lines) const {
    std::ifstream in(_log);
    std::deque<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        last.push_back(line);
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string out;
    for (const auto& l : last)
        out += "  | " + l + "\n";
    return out;
}

} // namespace drive
