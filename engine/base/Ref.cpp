/*
 * Ends an object and tells its weak pointers, through a block that is made when first asked for.
 */
#include "engine/base/Ref.h"

namespace eng {

Ref::~Ref() {
    if (auto* block = _weak.load(std::memory_order_acquire)) {
        block->alive.store(false, std::memory_order_release);
        block->drop();
    }
}

void Ref::destroy() const {
    delete this;
}

detail::WeakBlock* Ref::weakBlock() const {
    auto* block = _weak.load(std::memory_order_acquire);
    if (block) return block;
    auto* fresh = new detail::WeakBlock;
    fresh->object = const_cast<Ref*>(this);
    // When two threads race here, the loser deletes its own block and returns the winner's, which
    // the failed exchange put in block.
    if (_weak.compare_exchange_strong(block, fresh, std::memory_order_acq_rel)) return fresh;
    delete fresh;
    return block;
}

} // namespace eng
