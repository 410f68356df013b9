#pragma once
// Shared test helpers: a scratch folder and a stand-in for the engine's main-thread queue.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

namespace testio {

// A fresh folder below the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-engineio-XXXXXX").string();
        _path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
        std::ofstream(*this / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};

// Collects posted functions; the test runs them as the main thread would, between frames.
class MainQueue {
public:
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> fn) {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(fn));
            _wake.notify_all();
        };
    }
    // Runs what is queued now; returns how many ran.
    int drain() {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(_mutex);
            batch.swap(_queue);
        }
        for (auto& fn : batch)
            fn();
        return static_cast<int>(batch.size());
    }
    // Waits, without running anything, until something is queued; false after the bound.
    bool waitPosted(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(_mutex);
        return _wake.wait_until(lock, deadline, [&] { return !_queue.empty(); });
    }
    bool waitPosted() { return waitPosted(std::chrono::steady_clock::now() + std::chrono::seconds(30)); }
    // Runs posted functions until `done` holds; false after a generous bound (the test then fails).
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(30)) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (!waitPosted(deadline)) return done();
            drain();
        }
        return true;
    }
    std::size_t size() {
        std::lock_guard lock(_mutex);
        return _queue.size();
    }

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
};

} // namespace testio
