// Reference counting for nodes: the tree owns its children, and objects created in a frame
// live at least until that frame ends, so game code can hold plain pointers the way it does.
#pragma once

#include <cassert>

namespace engine {

/// An intrusively counted object. Created with one reference that `autorelease` hands to the
/// director's pool, which drops it at the end of the frame; `retain` and `release` add and drop
/// one reference; the object deletes itself when the last one goes.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference.
    void retain() { ++refs_; }
    /// Drops one reference; the object is deleted when none is left.
    void release() {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    /// Hands the creation reference to the frame's pool; returns this.
    Ref* autorelease();
    [[nodiscard]] int referenceCount() const { return refs_; }

    virtual ~Ref() = default;

protected:
    Ref() = default;

private:
    int refs_ = 1;
};

/// Allocates a T, initialises it with `init(args...)` and hands it to the pool; null when init fails.
template <class T, class... Args> T* createAndInit(Args&&... args) {
    T* obj = new T();
    if (!obj->init(static_cast<Args&&>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

/// Keeps an object alive for a scope (used around callbacks that may remove their own node).
class RefGuard {
public:
    explicit RefGuard(Ref* r) : ref_(r) {
        if (ref_) ref_->retain();
    }
    ~RefGuard() {
        if (ref_) ref_->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* ref_;
};

} // namespace engine
