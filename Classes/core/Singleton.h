#pragma once

#include <memory>
#include <utility>

namespace core {
// Every live singleton, in the order they were made. The game root ends those still alive when it ends,
// and so does a test program when its tests are done: before static destruction, whose order knows
// nothing of who uses whom, and latest first, so that no singleton's destructor meets one already gone.
void noteSingletonMade(void (*destroy)());
void noteSingletonGone(void (*destroy)());
void destroyAllSingletons();
} // namespace core

// Process-wide single instance of T, owned here. getInstance() makes one on first use; a class
// with two-phase start-up (constructor, then init) builds its object itself and hands it over with
// adopt(). destroy() ends it; the next getInstance() starts afresh (used when the player changes
// account). Main thread only.
template <class T> class Singleton {
public:
    static T* getInstance() {
        if (!s_instance) {
            s_instance = std::make_unique<T>();
            core::noteSingletonMade(&Singleton::destroy);
        }
        return s_instance.get();
    }

    // The instance, or null; never creates one.
    static T* peekInstance() { return s_instance.get(); }

    static bool exists() { return s_instance != nullptr; }

    // Takes ownership of a fully built object, replacing (and ending) any earlier one.
    static T* adopt(std::unique_ptr<T> instance) {
        auto old = std::exchange(s_instance, std::move(instance));
        if (s_instance) {
            core::noteSingletonMade(&Singleton::destroy);
        } else if (old) {
            core::noteSingletonGone(&Singleton::destroy);
        }
        old.reset();
        return s_instance.get();
    }

    static void destroy() {
        // Move out first so that a destructor reaching for the instance sees it already gone.
        auto old = std::move(s_instance);
        if (old) core::noteSingletonGone(&Singleton::destroy);
        old.reset();
    }

private:
    static inline std::unique_ptr<T> s_instance;
};
