// A coin icon with a number beside it; the icon pops when the number changes.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace BrindleKit {
class Scaler;
}

namespace BrindleKit::UI {

class CoinGroup : public Engine::Component {
public:
    Engine::Text* m_CoinText = nullptr;
    // Under the text; bound, not driven here.
    Scaler* m_TextScaler = nullptr;
    Engine::RectTransform* m_CoinTarget = nullptr;
    Scaler* m_IconScaler = nullptr;

    // The icon, the spawn point or target of coin flights.
    Engine::RectTransform* CoinTarget() const { return m_CoinTarget; }

    // Authoring-time binding: the first text below, the first scale animator under it, the
    // deep child "Coin" and the first scale animator under that.
    virtual void SetRefs();
    // Shows the number as a plain decimal integer, then pops the icon when i_PopAnim.
    virtual void SetCoins(int i_Value, bool i_PopAnim);
    // Restarts the icon's scale animation from its beginning.
    void Pop();

protected:
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace BrindleKit::UI
