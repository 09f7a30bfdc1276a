// Coin group: the number and the icon pop.
#include "framework/ui/CoinGroup.h"

#include "framework/ui/Scaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace BrindleKit::UI {

// Binds a coin label and an icon found below the object, then writes amounts to the label and
// replays the icon's scale animation on request. An element that SetRefs does not find leaves a
// null pointer, which the other methods skip.
void CoinGroup::SetRefs()
{
    m_CoinText = GetGameObject().GetComponentInChildren<Engine::Text>(true);
    m_TextScaler = m_CoinText ? m_CoinText->GetGameObject().GetComponentInChildren<Scaler>(true) : nullptr;
    Engine::Transform* coin = GetTransform().FindDeep("Coin");
    m_CoinTarget = coin ? coin->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    m_IconScaler = coin ? coin->GetGameObject().GetComponentInChildren<Scaler>(true) : nullptr;
}

void CoinGroup::SetCoins(int i_Value, bool i_PopAnim)
{
    if (m_CoinText) m_CoinText->SetText(std::to_string(i_Value));
    if (i_PopAnim) Pop();
}

void CoinGroup::Pop()
{
    if (!m_IconScaler) return;
    // Stopped first, so that a change arriving in the middle of a pop restarts the animation.
    m_IconScaler->StopAnimation();
    m_IconScaler->StartAnimation();
}

} // namespace BrindleKit::UI
