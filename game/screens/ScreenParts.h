// Small helpers the game's screens share: finding their parts by name, turning buttons on
// and off, multiplying rewards without overflow.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Restaurant::Screens::ScreenParts {

// The component on the part named i_Name below i_Root, or null with a log line.
template <class T> T* Find(Engine::GameObject& i_Root, std::string_view i_Name)
{
    return Engine::UiLayout::FindElement<T>(i_Root, i_Name);
}

inline void SetInteractable(Engine::Selectable* i_Control, bool i_On)
{
    if (i_Control) i_Control->SetInteractable(i_On);
}

// i_Amount x i_Factor, held to the largest balance.
inline int Multiply(int i_Amount, int i_Factor)
{
    const long long product = static_cast<long long>(i_Amount) * i_Factor;
    return static_cast<int>(std::clamp<long long>(product, 0, std::numeric_limits<int>::max()));
}

} // namespace Restaurant::Screens::ScreenParts
