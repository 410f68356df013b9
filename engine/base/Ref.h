#pragma once
// Intrusive reference counting for engine objects (nodes, actions, listeners, textures).
// A Ref starts with no owner; the first Ptr takes it. WeakPtr observes without owning and reads as
// null once the object is gone. Counts are atomic so that a Ptr may cross threads, but the objects
// themselves (nodes above all) are used on the main thread only.
#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace eng {

class Ref;

namespace detail {
// Shared by a Ref and its weak pointers; outlives the Ref while a weak pointer holds it.
struct WeakBlock {
    std::atomic<int> weakRefs{1}; // the Ref's own hold counts as one
    std::atomic<bool> alive{true};
    Ref* object = nullptr;
    void drop() {
        if (weakRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};
} // namespace detail

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const { _refs.fetch_add(1, std::memory_order_relaxed); }
    void release() const {
        if (_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy();
    }
    int referenceCount() const { return _refs.load(std::memory_order_relaxed); }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    template <class T> friend class WeakPtr;
    void destroy() const;
    detail::WeakBlock* weakBlock() const;

    mutable std::atomic<int> _refs{0};
    mutable std::atomic<detail::WeakBlock*> _weak{nullptr};
};

// Strong handle. Converts implicitly from a handle of a derived class.
template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(T* p) : _p(p) {
        if (_p) _p->retain();
    }
    Ptr(const Ptr& o) : Ptr(o._p) {}
    Ptr(Ptr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(Ptr<U>&& o) noexcept : _p(o.detach()) {}
    ~Ptr() {
        if (_p) _p->release();
    }
    Ptr& operator=(Ptr o) noexcept {
        std::swap(_p, o._p);
        return *this;
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(_p, o._p); }
    // Gives up ownership without releasing; used by converting moves.
    T* detach() { return std::exchange(_p, nullptr); }

private:
    T* _p = nullptr;
};

// Weak handle: lock() gives a strong handle or null once the object has been destroyed.
template <class T> class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* p) { assign(p); }
    WeakPtr(const Ptr<T>& p) { assign(p.get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> WeakPtr(const Ptr<U>& p) {
        assign(static_cast<T*>(p.get()));
    }
    WeakPtr(const WeakPtr& o) : _block(o._block), _p(o._p) {
        if (_block) _block->weakRefs.fetch_add(1, std::memory_order_relaxed);
    }
    WeakPtr& operator=(const WeakPtr& o) {
        WeakPtr(o).swap(*this);
        return *this;
    }
    WeakPtr(WeakPtr&& o) noexcept
        : _block(std::exchange(o._block, nullptr)), _p(std::exchange(o._p, nullptr)) {}
    WeakPtr& operator=(WeakPtr&& o) noexcept {
        WeakPtr(std::move(o)).swap(*this);
        return *this;
    }
    ~WeakPtr() {
        if (_block) _block->drop();
    }

    // The object while it lives; raw pointer for main-thread use where no ownership is wanted.
    T* get() const { return expired() ? nullptr : _p; }
    Ptr<T> lock() const { return Ptr<T>(get()); }
    bool expired() const { return !_block || !_block->alive.load(std::memory_order_acquire); }
    explicit operator bool() const { return !expired(); }
    T* operator->() const { return get(); }
    void reset() { WeakPtr().swap(*this); }
    void swap(WeakPtr& o) noexcept {
        std::swap(_block, o._block);
        std::swap(_p, o._p);
    }
    bool operator==(const WeakPtr& o) const { return get() == o.get(); }

private:
    void assign(T* p) {
        if (!p) return;
        _block = static_cast<const Ref*>(p)->weakBlock();
        _block->weakRefs.fetch_add(1, std::memory_order_relaxed);
        _p = p;
    }
    detail::WeakBlock* _block = nullptr;
    T* _p = nullptr;
};

// Allocates a Ref-derived object and hands out its first strong handle.
template <class T, class... Args> Ptr<T> make(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

} // namespace eng
