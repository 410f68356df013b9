/*
 * Keeps one process-wide recorder behind a mutex: install replaces it, and installed hands out a
 * shared pointer, so a recorder still in use outlives its replacement.
 */
#include "engine/audio/Recorder.h"

#include <mutex>

namespace eng {
namespace {

std::mutex& slotMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<RecorderBackend>& slot() {
    static std::shared_ptr<RecorderBackend> backend;
    return backend;
}

} // namespace

void Recorder::install(std::shared_ptr<RecorderBackend> backend) {
    std::lock_guard lock(slotMutex());
    slot() = std::move(backend);
}

std::shared_ptr<RecorderBackend> Recorder::installed() {
    std::lock_guard lock(slotMutex());
    return slot();
}

} // namespace eng
