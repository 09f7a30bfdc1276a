// A coin group that follows the stored coin balance.
#pragma once

#include "framework/ui/CoinGroup.h"

#include "engine/core/Event.h"

namespace BrindleKit::UI {

class CoinUpdater : public CoinGroup {
public:
    // Pop the icon at every change of the balance.
    bool AutoPopAnimation = true;

    virtual void CoinsChanged(int i_Value);

protected:
    // Follows the balance and shows it now, without a pop.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::SubscriptionId m_Subscription = 0;
};

} // namespace BrindleKit::UI
