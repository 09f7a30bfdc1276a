// Screens from layout files: JSON trees of UI elements under assets/ui/, bound by name.
//
// A layout file holds one element, the screen's root; every element is an object:
//   "name"      string, required; how code finds the element
//   "type"      Rect | Image | Text | Button | Toggle | ToggleGroup | Slider |
//               ScrollView | InputField, or Canvas for the root of a whole canvas
//               (Build with a scene, not a parent); Rect when absent
//   "active"    bool, default true
//   "rect"      { "anchor": preset, "anchorMin": [x,y], "anchorMax": [x,y],
//                 "pivot": [x,y], "position": [x,y], "size": [w,h] }
//               presets: center top bottom left right top-left top-right bottom-left
//               bottom-right stretch top-stretch bottom-stretch left-stretch
//               right-stretch; a preset sets both anchors and, unless "pivot" is
//               given, the pivot; explicit anchors override the preset
//   "image"     { "sprite", "color", "type": simple|sliced|filled,
//                 "fillMethod": horizontal|vertical|radial360,
//                 "fillOrigin": bottom|right|top|left, "clockwise", "fillAmount",
//                 "raycastTarget" }    on Image, Button, Toggle, Slider, ScrollView,
//                                       InputField (their own graphic)
//   "text"      { "text", "fontSize", "font", "color", "alignment" (upper-left ...
//                 middle-center ... lower-right), "bold", "wrap", "bestFit":
//                 [min, max], "outline": color, "raycastTarget" }   on Text
//   "button"    { "interactable", "colors": { "normal", "pressed", "disabled" } }
//   "toggle"    { "isOn", "graphic": element name, "group": element name,
//                 "interactable" }
//   "toggleGroup" { "allowSwitchOff" }
//   "slider"    { "min", "max", "value", "wholeNumbers", "direction":
//                 left-to-right|right-to-left|bottom-to-top|top-to-bottom,
//                 "fill": element name, "handle": element name, "interactable" }
//   "scroll"    { "content": element name, "viewport": element name, "horizontal",
//                 "vertical" }   (a ScrollView also clips its children: rect mask)
//   "input"     { "text", "characterLimit", "contentType": standard|integer|name,
//                 "textComponent": element name, "placeholder": element name,
//                 "interactable" }
//   "canvas"    { "sortOrder", "referenceResolution": [w,h], "match" }  on Canvas
//   "canvasGroup" { "alpha", "interactable", "blocksRaycasts" }   on any element
//   "mask"      bool: clip the children to this rectangle   on any element
//   "layout"    { "axis": vertical|horizontal, "spacing", "padding": [l,r,t,b],
//                 "fitContent" }   on any element
//   "children"  [ elements ]
// Colours are [r,g,b] or [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA". Element names
// referred to ("graphic", "content", ...) are looked up in the same file.
//
// A file is read whole before anything is built. A value of the wrong kind or range, a
// block on the wrong type or a name referred to that finds nothing keeps its default
// (unbound, for a reference) with one log line naming the file and the field's path; an
// element without a name or with an unknown type is left out with its children; unknown
// keys are ignored. A file that does not parse, or whose root cannot be an element, is
// refused with one line and nothing is built.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// An element too small for a finger.
struct SmallTouchTarget {
    GameObject* Object = nullptr;
    // Names from the searched root down, joined by '/'.
    std::string Path;
    // Canvas units.
    glm::vec2 Size{0.0f};
};

class UiLayout {
  public:
    // Builds the layout resource (a name below assets/, "ui/hud.json") under a parent
    // element. Returns the layout's root, or null when the file is refused.
    static GameObject* Build(Transform& i_Parent, std::string_view i_Resource);
    static GameObject* Build(GameObject& i_Parent, std::string_view i_Resource)
    {
        return Build(i_Parent.GetTransform(), i_Resource);
    }
    // Builds a layout whose root is a Canvas as a new root object of the scene.
    static GameObject* Build(Scene& i_Scene, std::string_view i_Resource);
    // The same from JSON text; i_SourceName names it in log lines.
    static GameObject* BuildFromText(Transform& i_Parent, std::string_view i_Json, std::string_view i_SourceName);
    static GameObject* BuildFromText(Scene& i_Scene, std::string_view i_Json, std::string_view i_SourceName);

    // The object named i_Name at or below i_Root (depth first), or null with a log line.
    static GameObject* FindObject(GameObject& i_Root, std::string_view i_Name);
    // Its component of type T, or null with a log line.
    template <class T> static T* FindElement(GameObject& i_Root, std::string_view i_Name)
    {
        GameObject* object = FindObject(i_Root, i_Name);
        if (!object) return nullptr;
        T* component = object->GetComponent<T>();
        if (!component) ReportMissingComponent(i_Root, i_Name);
        return component;
    }

    // Every interactive control at or below i_Root (inactive ones included) whose
    // shorter side is under i_MinSide canvas units, as laid out now.
    static std::vector<SmallTouchTarget> FindSmallTouchTargets(GameObject& i_Root, float i_MinSide = 120.0f);

  private:
    static void ReportMissingComponent(const GameObject& i_Root, std::string_view i_Name);
};

} // namespace Engine
