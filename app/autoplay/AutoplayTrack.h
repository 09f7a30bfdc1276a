// The autoplay's gatherings keep handles to what they found from one gathering to the
// next: a handle copies its target's life token (an atomic count) and a component's own
// handle costs a cast, and a gathering makes hundreds of them, most to what it held.
#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <vector>

namespace Restaurant::App {

// A handle to a component found by its own type: no cast to make.
template <class T> Engine::Handle<T> HandleTo(T* i_Component)
{
    return i_Component ? Engine::Handle<T>(i_Component, i_Component->Life()) : Engine::Handle<T>();
}

// io_Handle reads as i_Found afterwards; kept as it is when it already does.
template <class T> void Track(Engine::Handle<T>& io_Handle, T* i_Found)
{
    if (!i_Found || io_Handle.Get() != i_Found) io_Handle = HandleTo(i_Found);
}

// io_List holds handles to the components of i_Found that i_Keep accepts, in their order;
// a handle already in its place to the same live component stays.
template <class T, class Keep> void Track(std::vector<Engine::Handle<T>>& io_List, const std::vector<T*>& i_Found, Keep i_Keep)
{
    std::size_t count = 0;
    for (T* found : i_Found) {
        if (!i_Keep(*found)) continue;
        if (count == io_List.size()) io_List.push_back(HandleTo(found));
        else if (io_List[count].Get() != found) io_List[count] = HandleTo(found);
        ++count;
    }
    io_List.erase(io_List.begin() + static_cast<std::ptrdiff_t>(count), io_List.end());
}

template <class T> void Track(std::vector<Engine::Handle<T>>& io_List, const std::vector<T*>& i_Found)
{
    Track(io_List, i_Found, [](const T&) { return true; });
}

} // namespace Restaurant::App
