// The root of a UI tree: reference resolution, scaling to the screen and sort order.
//
// A canvas covers the whole screen wherever it sits in the hierarchy. Its rectangle is
// the screen divided by the scale factor, in canvas units, so layouts are authored
// against the reference resolution (1080 x 1920 portrait) and keep their look on other
// screens:
//  - ConstantPixelSize: scale = ConstantScaleFactor.
//  - ScaleWithScreenSize: scale = 2^lerp(log2(w / refW), log2(h / refH), match), where
//    match is MatchWidthOrHeight (0 keeps the reference width exactly and lets the height
//    grow or shrink with the aspect ratio, 1 keeps the height, 0.5 splits the difference
//    evenly in log space). The default is 0, suited to portrait phones: taller screens
//    get more vertical room and the horizontal layout always fits.
// The screen size is the application's (Application::ScreenWidth/Height) unless set
// explicitly; the window calls SetScreenSize on resize.
//
// Canvases with a higher sort order are drawn over, and hit before, lower ones; equal
// orders keep the order in which the canvases became active.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Graphic;
class RectTransform;
class Scene;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// One graphic as the renderer should draw it, in draw order.
struct UiDrawItem {
    // An Image or a Text; the renderer reads sprite, fill, string and font from it.
    const Graphic* Source = nullptr;
    // Screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> Corners{};
    // Final colour: the graphic's colour times its tint, alpha times the canvas groups'.
    UiColor Color{1.0f};
    // When Clipped, only the part inside Clip (screen pixels) is drawn (rect masks).
    bool Clipped = false;
    UiRect Clip;
};

class Canvas : public Component {
  public:
    // A root object with a RectTransform and a canvas.
    static Canvas& Create(Scene& i_Scene, std::string i_Name, int i_SortOrder = 0);

    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int i_Order) { m_SortOrder = i_Order; }

    CanvasScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(CanvasScaleMode i_Mode);
    // Canvas units the layouts are authored for. [Limit: both > 0]
    glm::vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(glm::vec2 i_Resolution);
    // 0 matches the width, 1 the height. [Limit: 0..1, clamped]
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float i_Match);
    // Pixels per canvas unit in ConstantPixelSize mode. [Limit: > 0]
    float ConstantScaleFactor() const { return m_ConstantScale; }
    void SetConstantScaleFactor(float i_Scale);

    // Screen size in pixels this canvas lays out for.
    glm::ivec2 ScreenSize() const;
    // Fixes the screen size (the window does this on resize). [Limit: both > 0]
    void SetScreenSize(int i_Width, int i_Height);
    // Follows Application::ScreenWidth/Height again (the default).
    void FollowApplicationScreen();

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle in canvas units (the screen divided by the scale factor).
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 i_ScreenPoint) const { return i_ScreenPoint / ScaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 i_CanvasPoint) const { return i_CanvasPoint * ScaleFactor(); }

    RectTransform* GetRectTransform() const;
    // Lays out every element below (anchors against the current screen, list layouts).
    void Layout();
    // Whether the screen size changed since the last full layout.
    bool NeedsLayout() const;
    // Appends the visible graphics in draw order: parents before children, earlier
    // siblings before later ones. Canvases nested below this one are not included (they
    // are drawn in their own sort order). Lays out first.
    void CollectDrawItems(std::vector<UiDrawItem>& o_Items);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RectTransform;

    // Sizes the canvas's own rectangle and places its Transform over the screen.
    void ApplyRoot(const RectTransform& i_Rect) const;
    static void CollectTree(const GameObject& i_Object, const GameObject& i_CanvasObject, float i_Alpha, bool i_Clipped,
                            const UiRect& i_Clip, std::vector<UiDrawItem>& o_Items);

    int m_SortOrder = 0;
    CanvasScaleMode m_ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_Match = 0.0f;
    float m_ConstantScale = 1.0f;
    bool m_ExplicitScreen = false;
    glm::ivec2 m_Screen{1080, 1920};
    mutable glm::ivec2 m_LaidOutScreen{-1, -1};
};

} // namespace Engine
