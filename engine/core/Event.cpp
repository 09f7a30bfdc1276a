// Registry of every event of the process, for whole-world resets.
#include "engine/core/Event.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<EventBase*>& Registry()
{
    static std::vector<EventBase*> s_Events;
    return s_Events;
}
} // namespace

EventBase::EventBase() { Registry().push_back(this); }

EventBase::~EventBase()
{
    auto& events = Registry();
    events.erase(std::remove(events.begin(), events.end(), this), events.end());
}

void EventBase::ClearAll()
{
    for (EventBase* e : Registry()) e->Clear();
}

SubscriptionId EventBase::NextId()
{
    static SubscriptionId s_Next = 0;
    return ++s_Next;
}

} // namespace Engine
