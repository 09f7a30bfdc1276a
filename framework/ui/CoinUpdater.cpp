// Coin updater: the balance event to the coin group.
#include "framework/ui/CoinUpdater.h"

#include "framework/core/StorageManager.h"

namespace BrindleKit::UI {

// Keeps the shown coin count in step with the stored balance while enabled, through an event
// subscription that OnDisable ends.
void CoinUpdater::OnEnable()
{
    CoinGroup::OnEnable();
    m_Subscription =
        StorageManagerBase::OnCoinsAmountChanged.Subscribe(Life(), [this](int i_Value) { CoinsChanged(i_Value); });
    // Read afresh at each enable, because changes made while disabled did not reach the handler.
    SetCoins(StorageManager::Instance()->CoinsAmount(), false);
}

void CoinUpdater::OnDisable()
{
    CoinGroup::OnDisable();
    StorageManagerBase::OnCoinsAmountChanged.Unsubscribe(m_Subscription);
}

void CoinUpdater::CoinsChanged(int i_Value)
{
    SetCoins(i_Value, AutoPopAnimation);
}

} // namespace BrindleKit::UI
