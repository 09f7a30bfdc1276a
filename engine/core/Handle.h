// Checked references: a handle reads as empty once its target is destroyed.
#pragma once

#include <memory>

namespace Engine {

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool Alive = true;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* i_Target, std::shared_ptr<const LifeToken> i_Life) : m_Target(i_Target), m_Life(std::move(i_Life)) {}

    // The target, or null when it never existed or has been destroyed.
    T* Get() const { return (m_Target && m_Life && m_Life->Alive) ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& i_Other) const { return Get() == i_Other.Get(); }

    template <class U> Handle<U> Cast() const { return Handle<U>(dynamic_cast<U*>(Get()), m_Life); }

private:
    T* m_Target = nullptr;
    std::shared_ptr<const LifeToken> m_Life;
};

} // namespace Engine
