#pragma once
// Weak handles to objects that can be destroyed while others still refer to them.
// A RefTarget owns a small shared block that points back at it; destroying the target clears the
// pointer, so every Ref<T> to it reads as empty from then on.
#include <memory>

namespace engine {

class RefTarget {
public:
    struct Block {
        RefTarget* target;
    };

    RefTarget() : block_(std::make_shared<Block>(Block{this})) {}
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;
    virtual ~RefTarget() { block_->target = nullptr; }

    const std::shared_ptr<Block>& RefBlock() const { return block_; }

protected:
    // Lets an owner mark the target dead before its memory goes (deferred destruction).
    void DetachRefs() { block_->target = nullptr; }

private:
    std::shared_ptr<Block> block_;
};

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block_(target ? static_cast<const RefTarget*>(target)->RefBlock() : nullptr) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { block_.reset(); }

private:
    std::shared_ptr<RefTarget::Block> block_;
};

} // namespace engine
