// The decor shop: tabs by decor kind over shared rows, each row bought with coins or a
// rewarded video and remembered per restaurant.
#pragma once

#include "game/data/DecorData.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Meta {
using namespace Data;

class PageSwiper;

class ItemButton : public Engine::Component {
public:
    Engine::Image* icon = nullptr;
    Engine::Text* cost = nullptr;
    Engine::Text* title = nullptr;
    Engine::Button* btnVideo = nullptr;
    Engine::Button* btnCurrency = nullptr;
    Engine::GameObject* currencyBase = nullptr;
    Engine::GameObject* selectBase = nullptr;
    bool isPurchased = false;
    bool isSelected = false;
    DecorType decorType = DecorType::None;
    DecorDetail itemData;
    int index = 0;
    std::string unitLable;

    // Raised when a row is bought: restaurant label, kind, row, coins paid (0 for a video).
    static inline Engine::Event<const std::string&, DecorType, int, int> OnDecorBought;

    // Shows the row for entry i_Index of its kind in restaurant i_Label.
    void Init(int i_Index, const std::string& i_Label);
    // "WatchVideo" or "Currency"; anything else does nothing.
    void Buy(std::string_view i_Type);
    void BuyViaCurrency();
    void BuyViaVideo();
    // Stores the row bought and its kind selected, dresses the restaurant and shows the row again.
    void GetReward();
    // Whether a video asked for by this row has not answered yet.
    bool IsVideoPending() const { return m_VideoPending; }

private:
    // Coins taken for the purchase being rewarded.
    int m_Paid = 0;
    bool m_VideoPending = false;
};

class TradePanel : public Engine::Component {
public:
    std::string unitLable;
    std::vector<Engine::Image*> iconBg;
    Engine::GameObject* holder = nullptr;
    std::vector<ItemButton*> itemButton;
    int currentPanel = 0;
    Engine::Button* btnClose = nullptr;
    PageSwiper* swiper = nullptr;

    static constexpr const char* LayoutResource = "ui/trade_panel.json";
    // Tab backgrounds: the resting one and the shown one.
    static constexpr Engine::Color TabColor{0.2f, 0.4f, 0.79f, 1.0f};
    static constexpr Engine::Color SelectedTabColor{0.16f, 0.33f, 0.65f, 1.0f};

    // Shows tab i_Tab (clamped to the tabs) and its rows.
    void SelectPanel(int i_Tab);
    // Rows of tab i_Tab: row i shows entry i, rows beyond the list are hidden.
    void InitIemButton(int i_Tab);
    void Show(const std::string& i_Label);
    void Hide();
    bool IsShown() const;
    int TabCount() const;

    // The pop-up, hidden, from its layout: tabs "Tab0".. (their "Label" named after the
    // kind), rows "Row0".. in "holder" (each with "icon", "label", "currencyBase" holding
    // "btnCurrency" with "cost", "btnVideo", "selectBase"), "btnClose", a "Window".
    // Null, with a log line, when the layout is refused.
    static TradePanel* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

protected:
    void OnEnable() override;
};

} // namespace Restaurant::Meta
