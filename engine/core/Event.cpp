// Registry of every event of the process, for whole-world resets.
#include "engine/core/Event.h"

#include "engine/core/Log.h"

#include <unordered_set>

namespace Engine {
namespace {
// A set: components own events (a button has several), so thousands come and go.
std::unordered_set<EventBase*>& Registry()
{
    static std::unordered_set<EventBase*> s_Events;
    return s_Events;
}
} // namespace

EventBase::EventBase() { Registry().insert(this); }

EventBase::~EventBase()
{
    Registry().erase(this);
}

void EventBase::ClearAll()
{
    for (EventBase* e : Registry()) e->Clear();
}

void EventBase::RefuseOwnerless() { Log::Warning("handler not subscribed: it has no owner"); }

SubscriptionId EventBase::NextId()
{
    static SubscriptionId s_Next = 0;
    return ++s_Next;
}

} // namespace Engine
