// Process-wide multicast events, safe to change while they are being raised.
// Main-thread only: work that ends on another thread posts to the MainThreadQueue and
// raises from the action there.
#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using SubscriptionId = std::uint64_t;

// Every event registers itself so a scene teardown can clear them all at once and no
// handler leaks from one world (or one test) into the next.
class EventBase {
public:
    EventBase();
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    virtual void Clear() = 0;
    virtual std::size_t HandlerCount() const = 0;

    // Clears every event of the process.
    static void ClearAll();

protected:
    static SubscriptionId NextId();
    static void RefuseOwnerless();
};

// Handlers run in subscription order. A handler removed while the event is being raised
// is not called afterwards; one added while it is raised is called from the next raise.
// Every handler has an owner (a component's Life(), or the scene's for the world itself)
// and is dropped once the owner is destroyed, so no handler outlives its object even
// where the owner forgets to unsubscribe.
template <class... Args> class Event final : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    // Returns 0, with a log line, for a null owner.
    SubscriptionId Subscribe(const std::shared_ptr<const LifeToken>& i_Owner, Handler i_Handler)
    {
        if (!i_Owner) {
            RefuseOwnerless();
            return 0;
        }
        return Add(std::move(i_Handler), i_Owner);
    }

    void Unsubscribe(SubscriptionId i_Id)
    {
        if (!m_Slots) return;
        auto next = std::make_shared<std::vector<Slot>>();
        next->reserve(m_Slots->size());
        for (const Slot& slot : *m_Slots) {
            if (slot.Id == i_Id) *slot.Live = false;
            else if (slot.IsLive()) next->push_back(slot);
        }
        m_Slots = std::move(next);
    }

    // Removes every handler subscribed with this owner.
    void UnsubscribeOwner(const std::shared_ptr<const LifeToken>& i_Owner)
    {
        if (!m_Slots) return;
        auto next = std::make_shared<std::vector<Slot>>();
        for (const Slot& slot : *m_Slots) {
            if (!slot.Owner.owner_before(i_Owner) && !i_Owner.owner_before(slot.Owner)) *slot.Live = false;
            else if (slot.IsLive()) next->push_back(slot);
        }
        m_Slots = std::move(next);
    }

    void Raise(Args... i_Args) const
    {
        const std::shared_ptr<std::vector<Slot>> snapshot = m_Slots;
        if (!snapshot) return;
        for (const Slot& slot : *snapshot) {
            if (slot.IsLive()) slot.Fn(i_Args...);
        }
    }

    void operator()(Args... i_Args) const { Raise(i_Args...); }

    void Clear() override
    {
        if (m_Slots)
            for (const Slot& slot : *m_Slots) *slot.Live = false;
        m_Slots.reset();
    }

    std::size_t HandlerCount() const override
    {
        std::size_t n = 0;
        if (m_Slots)
            for (const Slot& slot : *m_Slots) n += slot.IsLive() ? 1u : 0u;
        return n;
    }

private:
    struct Slot {
        SubscriptionId Id = 0;
        Handler Fn;
        std::weak_ptr<const LifeToken> Owner;
        std::shared_ptr<bool> Live;

        bool IsLive() const
        {
            if (!*Live) return false;
            const auto owner = Owner.lock();
            return owner && owner->Alive;
        }
    };

    SubscriptionId Add(Handler i_Handler, const std::shared_ptr<const LifeToken>& i_Owner)
    {
        auto next = std::make_shared<std::vector<Slot>>();
        if (m_Slots) {
            next->reserve(m_Slots->size() + 1);
            for (const Slot& slot : *m_Slots)
                if (slot.IsLive()) next->push_back(slot);
        }
        Slot slot;
        slot.Id = NextId();
        slot.Fn = std::move(i_Handler);
        slot.Owner = i_Owner;
        slot.Live = std::make_shared<bool>(true);
        next->push_back(std::move(slot));
        m_Slots = std::move(next);
        return m_Slots->back().Id;
    }

    std::shared_ptr<std::vector<Slot>> m_Slots;
};

} // namespace Engine
