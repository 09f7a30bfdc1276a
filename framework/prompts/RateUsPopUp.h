// The rate-us prompt: the level check that starts the store's review flow at the
// configured levels (once per level), and the five-star panel with Later, No and Yes,
// whose answers go to analytics and whose five-star Yes opens the game's store page.
#pragma once

#include "framework/prompts/RateUsEditor.h"
#include "framework/prompts/StoreReview.h"
#include "framework/ui/InteractionManager.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
} // namespace Engine

namespace BrindleKit {

struct GeneralEditor;

// One sprite as an image shows it: the sprite's name and the colour it is tinted with.
struct RateUsSprite {
    std::string Sprite;
    Engine::UiColor Color{1.0f};
    bool operator==(const RateUsSprite&) const = default;
};

// A look of the panel.
struct RateUsPopupSchema {
    std::string Name;
    RateUsSprite PanelBg;
    RateUsSprite TitleBg;
    Engine::UiColor TitleTextColor{1.0f};
    RateUsSprite StarOn;
    RateUsSprite StarOff;
    RateUsSprite YesButtonBg;
    Engine::UiColor YesButtonTextColor{1.0f};
};

// Opens the game's store page for the general settings' store id (GooglePlayId; the App
// Store id on iOS) through the checked URL opener and reports "OpenStoreURL" with the id.
// An empty id, or one that is not a plain store id, opens nothing (false, a log line).
bool OpenStoreURL(const GeneralEditor& i_General);

class RateUsPopUp : public Engine::Component, public IRateUsPopup {
public:
    Engine::Button* ButtonLater = nullptr;
    Engine::Button* ButtonNo = nullptr;
    Engine::Button* ButtonYes = nullptr;
    // The panel's canvas; hidden until something shows the panel.
    Engine::GameObject* CanvasRoot = nullptr;
    std::vector<RateUsPopupSchema> Schemas;
    // Index into Schemas of the look in use.
    std::size_t SelectedSchema = 0;
    // Every star starts on, and Yes is pressable at once.
    bool StarsOnByDefault = false;
    Engine::Image* PanelBg = nullptr;
    Engine::Image* TitleBg = nullptr;
    Engine::Text* TitleText = nullptr;
    // The five stars in order; StarsButtons[i] is the button on Stars[i].
    std::vector<Engine::Image*> Stars;
    std::vector<Engine::Button*> StarsButtons;
    Engine::Image* YesButtonBg = nullptr;
    Engine::Text* YesButtonTextColor = nullptr;
    std::string Message = "This field is missing a reference.";

    // The settings section the prompt reads (the settings asset's when null).
    RateUsEditor* Settings = nullptr;

    // Raised with the answer ("Later", "No", "Yes") and the stars on, after it is reported.
    Engine::Event<const std::string&, int> OnAnswered;

    // The level check: with the remote switch on, i_PopupMode the configured moment, the
    // level listed, not asked at before and the player not yet answered, the level joins
    // the blacklist and the review flow starts. Returns whether it fired.
    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode);
    // Starts the review flow (nothing while the remote switch is off).
    void ShowRateUs();
    // Hides the panel's canvas.
    void CloseRateUs();
    // Starts the review flow; false when it could not start (switch off, no service, one
    // already running).
    bool RequestReview();
    // Shows the panel's canvas with the stars as the look starts them.
    void ShowPanel();
    bool IsPanelShown() const;

    // No star shows StarOff (and there is at least one star).
    bool IsFiveStars() const;
    // Stars showing StarOn.
    int NumberOfStars() const;
    // The last level check fired.
    bool IsShownRateUs() const { return m_IsShownRateUs; }
    const ReviewFlow& Review() const { return m_ReviewFlow; }

    // Authoring aid: every star to StarOn (true) or StarOff, and the look repainted.
    void SetStarsOnByDefault(bool i_On);
    // Paints the selected look on the panel.
    void ApplySchema();
    const RateUsPopupSchema* Schema() const;

    // The star button pressed: it and every star before it on, the rest off.
    void OnStarClicked(const Engine::Button* i_Button);
    void OnLater();
    void OnNo();
    void OnYes();

    // IRateUsPopup
    bool TryShowOnLevel(int i_LevelId, ePopupMode i_PopupMode) override { return TryShowRateUsOnSpecificLevel(i_LevelId, i_PopupMode); }
    void ShowPopup() override { ShowRateUs(); }
    void ClosePopup() override { CloseRateUs(); }
    void ShowRatingPanel() override { ShowPanel(); }

    // The two built-in looks.
    static std::vector<RateUsPopupSchema> DefaultSchemas();
    // Binds the panel built from the layout below i_Root ("LaterButton", "NoButton",
    // "YesButton", "PanelBg", "TitleBg", "TitleText", "Stars" with one button per star).
    void SetRefs(Engine::GameObject& i_Root);
    // The panel on its own canvas (hidden), the prompt on i_Owner, handed to the
    // interaction manager when there is one.
    static RateUsPopUp& Build(Engine::Scene& i_Scene, Engine::GameObject& i_Owner);
    static constexpr const char* LayoutResource = "ui/rate_us.json";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RateUsEditor& EditorSettings() const;
    void AddListeners();
    void RemoveListeners();
    void SetStar(std::size_t i_Index, bool i_On);

    bool m_RepaintCanvas = false;
    bool m_IsShownRateUs = false;
    bool m_Listening = false;
    std::vector<std::pair<Engine::Handle<Engine::Button>, Engine::SubscriptionId>> m_ButtonSubscriptions;
    ReviewFlow m_ReviewFlow;
};

} // namespace BrindleKit
