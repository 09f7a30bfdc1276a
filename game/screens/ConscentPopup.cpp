// The consent gate.
#include "game/screens/ConscentPopup.h"

#include "framework/prompts/ConsentStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Screens {
namespace {
// Holds the boot back until ConsentStore has an answer. OnEnable and ConscentAccept both lead into
// InitPopup, which looks at the store again each time and takes one of two paths: schedule the
// accept button and wait, or release the splash, hand the consent over and close. This string is
// the key that ties the delayed call to its cancellation.
constexpr const char* ShowAcceptButton = "ShowAcceptButton";
}

void ConscentPopup::OnEnable() { InitPopup(); }

// Closing during the wait drops the pending reveal; the next OnEnable starts the full delay again.
void ConscentPopup::OnDisable() { CancelInvoke(ShowAcceptButton); }

void ConscentPopup::InitPopup()
{
    if (acceptButton) acceptButton->SetActive(false);
    if (!BrindleKit::ConsentStore::IsAnswered()) {
        Invoke(ShowAcceptButton, AcceptButtonDelay, [this] {
            if (acceptButton) acceptButton->SetActive(true);
        });
        return;
    }
    // A reveal still pending from an earlier pass must not bring the button back once an answer
    // exists.
    CancelInvoke(ShowAcceptButton);
    if (splash) splash->SetEnabled(true);
    BrindleKit::ConsentStore::HandOver();
    GetGameObject().SetActive(false);
}

void ConscentPopup::ConscentAccept()
{
    // A second press (the button is hidden by the first) changes nothing.
    if (BrindleKit::ConsentStore::Stored() != BrindleKit::eConsent::Accepted) BrindleKit::ConsentStore::StoreAccepted();
    InitPopup();
}

void ConscentPopup::PrivacyPolicy() { BrindleKit::ConsentStore::OpenPrivacyPolicy(); }

ConscentPopup* ConscentPopup::Build(Engine::Scene& i_Scene, Engine::Component* i_Splash)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, "ui/consent.json");
    if (!root) return nullptr;
    Engine::GameObject* panel = Engine::UiLayout::FindObject(*root, "ConsentPopUp");
    if (!panel) return nullptr;
    auto& popup = panel->AddComponent<ConscentPopup>();
    popup.splash = i_Splash;
    popup.acceptButton = Engine::UiLayout::FindObject(*panel, "AcceptButton");
    // The handler captures the pop-up by reference, so its subscription is bound to the pop-up's
    // life.
    if (popup.acceptButton)
        if (auto* accept = popup.acceptButton->GetComponent<Engine::Button>())
            accept->OnClick.Subscribe(popup.Life(), [&popup] { popup.ConscentAccept(); });
    if (auto* privacy = Engine::UiLayout::FindElement<Engine::Button>(*panel, "PrivacyButton"))
        privacy->OnClick.Subscribe(popup.Life(), [&popup] { popup.PrivacyPolicy(); });
    return &popup;
}

} // namespace Restaurant::Screens
