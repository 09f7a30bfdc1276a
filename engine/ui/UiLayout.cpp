// Layout files: read and checked whole into element specs, then built in one go.
//
// Sections: specs; reading (one line per bad field, which keeps its default); references;
// building; the public front.
#include "engine/ui/UiLayout.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

// --- specs -----------------------------------------------------------------------------

enum class ElementType { Rect, Image, Text, Button, Toggle, ToggleGroup, Slider, ScrollView, InputField, Canvas };

// A table is a plain list of name and value pairs, scanned by Find and NameOf. An initializer_list
// only refers to its array and a copy does not keep that array alive, so each table must be a
// named object that lasts as long as its use, which is why the ones inside functions are static.
template <class E> using NameTable = std::initializer_list<std::pair<std::string_view, E>>;

// Names match exactly, case included: "Button" is a type and "button" is not. A new type needs a
// row here, and also a place in HasImage and in the switch of BuildElement if it carries an image
// or a control.
const NameTable<ElementType> k_Types = {
    {"Rect", ElementType::Rect},     {"Image", ElementType::Image},           {"Text", ElementType::Text},
    {"Button", ElementType::Button}, {"Toggle", ElementType::Toggle},         {"ToggleGroup", ElementType::ToggleGroup},
    {"Slider", ElementType::Slider}, {"ScrollView", ElementType::ScrollView}, {"InputField", ElementType::InputField},
    {"Canvas", ElementType::Canvas},
};

// Decides two things in Reader::Element: whether an "image" block is accepted, and whether the
// element gets a default image when it has no such block.
bool HasImage(ElementType i_Type)
{
    switch (i_Type) {
    case ElementType::Image:
    case ElementType::Button:
    case ElementType::Toggle:
    case ElementType::Slider:
    case ElementType::ScrollView:
    case ElementType::InputField:
        return true;
    default:
        return false;
    }
}

// What a toggle's check graphic and an input field's placeholder may point at. A Rect, a
// ToggleGroup or a Canvas does not qualify.
bool HasGraphic(ElementType i_Type)
{
    return HasImage(i_Type) || i_Type == ElementType::Text;
}

// These defaults are also what an element gets with no "image" block at all: a Button without one
// still has an opaque white, simple image that is a raycast target.
struct ImageSpec {
    std::string Sprite;
    UiColor Color{1.0f};
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Radial360;
    FillOrigin Origin = FillOrigin::Bottom;
    bool Clockwise = true;
    float FillAmount = 1.0f;
    bool RaycastTarget = true;
};

struct TextSpec {
    std::string String;
    float FontSize = 40.0f;
    std::string Font = "default";
    UiColor Color{1.0f};
    TextAlignment Alignment = TextAlignment::MiddleCenter;
    bool Bold = false;
    bool Wrap = true;
    bool BestFit = false;
    // x is the smallest and y the largest size. ReadText replaces it only together with setting
    // BestFit.
    glm::vec2 BestFitRange{10.0f, 40.0f};
    bool Outline = false;
    UiColor OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool RaycastTarget = false;
};

// One flat record serves every element type; the builder takes from it only what the type needs.
// Children are held by value, and building keys its map on the addresses of these records, so the
// tree must not be moved or resized once BuildSpec has started.
struct ElementSpec {
    std::string Name;
    // Names from the root down, joined by '/', and the prefix from which the paths of the children
    // are made.
    std::string Path;
    ElementType Type = ElementType::Rect;
    bool Active = true;
    // Pinned to the centre at 100 by 100, the same result DefaultSize gives for these anchors.
    glm::vec2 AnchorMin{0.5f}, AnchorMax{0.5f}, Pivot{0.5f}, Position{0.0f}, Size{100.0f};

    // Once Element has succeeded, Image is set exactly for the types HasImage accepts and Text
    // exactly for Text elements. BuildElement relies on this and tests only whether they are set.
    std::optional<ImageSpec> Image;
    std::optional<TextSpec> Text;

    // Shared by the button, toggle, slider and input blocks; an element has one type, so at most
    // one of them writes it.
    bool Interactable = true;
    ColorBlock Colors;

    bool IsOn = false;
    // Here and in the other reference fields an empty name means unbound.
    std::string CheckGraphic, Group;
    bool AllowSwitchOff = false;

    float Min = 0.0f, Max = 1.0f, Value = 0.0f;
    bool WholeNumbers = false;
    SliderDirection Direction = SliderDirection::LeftToRight;
    std::string Fill, Handle;

    std::string Content, Viewport;
    bool Horizontal = false, Vertical = true;

    std::string InputText;
    int CharacterLimit = 0;
    InputContentType ContentType = InputContentType::Standard;
    std::string TextComponent, Placeholder;

    int SortOrder = 0;
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    float Match = 0.0f;

    // Set by the presence of a "canvasGroup" block, whatever its values, since it decides whether
    // the component is added at all.
    bool HasGroup = false;
    float GroupAlpha = 1.0f;
    bool GroupInteractable = true, GroupBlocks = true;

    bool Mask = false;

    bool HasLayout = false;
    LayoutAxis Axis = LayoutAxis::Vertical;
    float Spacing = 0.0f;
    glm::vec4 Padding{0.0f};
    bool FitContent = false;

    // In file order, which is also the order they are built and searched in.
    std::vector<ElementSpec> Children;
    // Where it was read, for lines about its references.
    JsonValue Json;
};

// --- reading ---------------------------------------------------------------------------

template <class E> std::optional<E> Find(const NameTable<E>& i_Table, std::string_view i_Name)
{
    // The first exact match wins. No match gives nullopt, and the caller decides whether that
    // drops the element, as for "type", or just keeps a default.
    for (const auto& [name, value] : i_Table)
        if (name == i_Name) return value;
    return std::nullopt;
}

// The reverse of Find. It needs E to be comparable with ==, and gives "?" for a value that has no
// row.
template <class E> std::string_view NameOf(const NameTable<E>& i_Table, E i_Value)
{
    for (const auto& [name, value] : i_Table)
        if (value == i_Value) return name;
    return "?";
}

// One line per bad field, which keeps its default; an element that cannot be one (no
// name, an unknown type) is left out with its children, and a root that cannot be one
// refuses the layout.
class Reader {
  public:
    // Keeps its own copy of the source name, so the view passed in need not outlive the
    // constructor.
    explicit Reader(std::string_view i_Source) : m_Source(i_Source) {}

    // Reads one element and, by recursion, everything below it. False means the element cannot
    // exist: a parent then skips that child and goes on with its siblings, while ReadLayout gives
    // up the whole layout if it was the root. Name and type come first because the path and the
    // choice of allowed blocks depend on them.
    bool Element(const JsonValue& i_Json, const std::string& i_ParentPath, bool i_IsRoot, ElementSpec& o_Spec)
    {
        const std::string_view leftOut = i_IsRoot ? "the layout is refused" : "the element is left out";
        if (!i_Json.IsObject()) {
            i_Json.Report("an element must be an object", leftOut);
            return false;
        }
        if (!i_Json.Require("name", o_Spec.Name, leftOut)) return false;
        // '/' separates the levels of a path, so a name holding one could not be told from two
        // nested elements.
        if (o_Spec.Name.find('/') != std::string::npos) {
            i_Json.ReportField("name", "'/' is not allowed in names", leftOut);
            return false;
        }
        // A child "Play" of "Menu" gets "Menu/Play"; the root comes with an empty parent path and
        // gets its bare name, without a leading slash.
        o_Spec.Path = i_ParentPath.empty() ? o_Spec.Name : i_ParentPath + "/" + o_Spec.Name;
        // Kept for CheckReferences, which reports bad names against the block they came from, long
        // after this call has returned.
        o_Spec.Json = i_Json;

        NoteUnknownKeys(i_Json, {"name", "type", "active", "rect", "image", "text", "button", "toggle", "toggleGroup",
                                 "slider", "scroll", "input", "canvas", "canvasGroup", "mask", "layout", "children"});
        // A missing type is fine and leaves a Rect. An unknown one drops the element with its
        // children, unlike the other enum fields, because without the type there is no telling
        // which blocks apply.
        if (i_Json.Has("type") &&
            !i_Json.RequireEnum("type", o_Spec.Type, [](std::string_view i_N) { return Find(k_Types, i_N); }, leftOut))
            return false;
        if (o_Spec.Type == ElementType::Canvas && !i_IsRoot) {
            i_Json.ReportField("type", "a Canvas can only be a layout's root", leftOut);
            return false;
        }
        i_Json.Read("active", o_Spec.Active);
        i_Json.Read("mask", o_Spec.Mask);
        // Must follow the read of "mask": a scroll view clips its content even if the file says
        // false.
        if (o_Spec.Type == ElementType::ScrollView) o_Spec.Mask = true;

        // A Canvas takes no rect, and BuildElement does not set one on it.
        Block(i_Json, "rect", o_Spec.Type != ElementType::Canvas, o_Spec);
        Block(i_Json, "image", HasImage(o_Spec.Type), o_Spec);
        Block(i_Json, "text", o_Spec.Type == ElementType::Text, o_Spec);
        Block(i_Json, "button", o_Spec.Type == ElementType::Button, o_Spec);
        Block(i_Json, "toggle", o_Spec.Type == ElementType::Toggle, o_Spec);
        Block(i_Json, "toggleGroup", o_Spec.Type == ElementType::ToggleGroup, o_Spec);
        Block(i_Json, "slider", o_Spec.Type == ElementType::Slider, o_Spec);
        Block(i_Json, "scroll", o_Spec.Type == ElementType::ScrollView, o_Spec);
        Block(i_Json, "input", o_Spec.Type == ElementType::InputField, o_Spec);
        Block(i_Json, "canvas", o_Spec.Type == ElementType::Canvas, o_Spec);
        Block(i_Json, "canvasGroup", true, o_Spec);
        Block(i_Json, "layout", true, o_Spec);
        // Only for elements whose rect was not read. Rect has already worked out the size for the
        // others, and a second call would overwrite the size given in the file.
        if (!m_ReadRect) DefaultSize(o_Spec);
        // One Reader serves the whole tree, so the flag has to be cleared before the children
        // below are read, or it would still speak of their parent.
        m_ReadRect = false;
        // Controls with a graphic get their Image even when the file gives no block or the block
        // could not be used.
        if (HasImage(o_Spec.Type) && !o_Spec.Image) {
            o_Spec.Image.emplace();
            // A scroll view's own graphic only catches drags on empty parts of the list.
            if (o_Spec.Type == ElementType::ScrollView) o_Spec.Image->Color.a = 0.0f;
        }
        if (o_Spec.Type == ElementType::Text && !o_Spec.Text) o_Spec.Text.emplace();

        // Each child is read into a fresh spec, so nothing carries over from a sibling. Moving it
        // into the list is fine at this stage, as no address into the tree is taken until the
        // reading is over.
        for (const JsonValue& child : i_Json.Array("children")) {
            ElementSpec spec;
            if (Element(child, o_Spec.Path, false, spec)) o_Spec.Children.push_back(std::move(spec));
        }
        return true;
    }

  private:
    // Unknown fields are most often typos: a debug line, nothing more.
    void NoteUnknownKeys(const JsonValue& i_Object, std::initializer_list<std::string_view> i_Known) const
    {
        // The lists of known keys are written by hand next to the reads. A new field must be added
        // to its list too, or it would be read and still be logged as ignored.
        for (const std::string& key : i_Object.Keys())
            if (std::find(i_Known.begin(), i_Known.end(), key) == i_Known.end())
                Log::Debug("{}: {}: unknown field '{}' (ignored)", m_Source, i_Object.Path(), key);
    }

    // The wide default bounds are for fields with no natural range. Callers with one pass it, such
    // as 0 to 1 for an alpha or at least 0 for spacing.
    static void Number(const JsonValue& i_Object, const char* i_Key, float& io_Value, float i_Min = -1e9f,
                       float i_Max = 1e9f)
    {
        i_Object.Read(i_Key, io_Value, {i_Min, i_Max});
    }

    // Changes io_Value only for a name that is not empty. An empty string is reported, as it would
    // otherwise pass silently for the unbound state.
    static void Reference(const JsonValue& i_Object, const char* i_Key, std::string& io_Value)
    {
        std::string name = io_Value;
        if (!i_Object.Read(i_Key, name)) return;
        if (name.empty()) i_Object.ReportField(i_Key, "expected the name of an element", "left unbound");
        else io_Value = std::move(name);
    }

    // True only if the field was there and valid; otherwise io_Value is untouched. Callers use the
    // result to run further checks on the pair, or to switch a feature on.
    static bool Vec2(const JsonValue& i_Object, const char* i_Key, glm::vec2& io_Value)
    {
        float v[2] = {io_Value.x, io_Value.y};
        if (!i_Object.ReadFloats(i_Key, v, 2, {-1e9f, 1e9f})) return false;
        io_Value = glm::vec2(v[0], v[1]);
        return true;
    }

    // Gives 0 to 15, or -1 for anything else; both cases of letter are accepted, so 'c' and 'C'
    // are 12.
    static int HexDigit(char i_C)
    {
        if (i_C >= '0' && i_C <= '9') return i_C - '0';
        if (i_C >= 'a' && i_C <= 'f') return i_C - 'a' + 10;
        if (i_C >= 'A' && i_C <= 'F') return i_C - 'A' + 10;
        return -1;
    }

    // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with parts in [0, 1].
    static bool Color(const JsonValue& i_Object, const char* i_Key, UiColor& io_Value)
    {
        const JsonValue value = i_Object.Field(i_Key);
        // A missing field is no error and prints nothing. ReadText depends on the false here to
        // tell that no outline was asked for.
        if (!value) return false;
        constexpr std::string_view keeping = "keeping the default colour";
        if (value.IsString()) {
            std::string text;
            value.Get(text);
            // '#' and three pairs of digits make 7 characters, four pairs make 9.
            bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
            // Starts opaque, so the six-digit form, which never reaches the fourth channel, ends
            // with alpha 1.
            UiColor color(1.0f);
            // Channel c takes the characters at 1 + 2c and 2 + 2c. With 7 characters c runs from 0
            // to 2, with 9 from 0 to 3. "#FF8000" gives 255, 128 and 0, so about (1, 0.502, 0)
            // with alpha 1. A wrong length or a bad digit clears ok and ends the loop.
            for (std::size_t c = 0; ok && c * 2 + 1 < text.size(); ++c) {
                const int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
                ok = hi >= 0 && lo >= 0;
                // After a bad digit this value is meaningless, but it stays in the local colour,
                // which is copied out only if ok still holds.
                color[static_cast<glm::length_t>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (!ok) {
                value.Report("expected \"#RRGGBB\" or \"#RRGGBBAA\"", keeping);
                return false;
            }
            io_Value = color;
            return true;
        }
        // Anything that is neither a string nor an array counts as 0 parts and so falls into the
        // same report as an array of the wrong length.
        const std::size_t count = value.IsArray() ? value.Size() : 0;
        if (count != 3 && count != 4) {
            value.Report("expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"", keeping);
            return false;
        }
        // Parts are read into a local array so that a bad one leaves the whole colour as it was
        // rather than half changed.
        float parts[4] = {io_Value.r, io_Value.g, io_Value.b, 1.0f};
        if (!value.GetFloats(parts, count, {0.0f, 1.0f})) return false;
        // Three parts mean fully opaque, not "keep the old alpha": this matters where the default
        // is transparent, as on a scroll view's image.
        io_Value = UiColor(parts[0], parts[1], parts[2], count == 4 ? parts[3] : 1.0f);
        return true;
    }

    // Hands ReadEnum both directions of the table, from the name in the file to the value and from
    // a value back to its name.
    template <class E> static void Enum(const JsonValue& i_Object, const char* i_Key, const NameTable<E>& i_Table, E& io_Value)
    {
        i_Object.ReadEnum(
            i_Key, io_Value, [&](std::string_view i_Name) { return Find(i_Table, i_Name); },
            [&](E i_Value) { return NameOf(i_Table, i_Value); });
    }

    // Works on the anchors as they stand, so it must run after they are final and before a "size"
    // is read. With "top-stretch" the x anchors are 0 and 1 and the y anchors both 1, which gives
    // a size of (0, 100).
    static void DefaultSize(ElementSpec& io_Spec)
    {
        // Stretched axes default to filling the parent, pinned ones to 100 units.
        io_Spec.Size.x = io_Spec.AnchorMin.x == io_Spec.AnchorMax.x ? 100.0f : 0.0f;
        io_Spec.Size.y = io_Spec.AnchorMin.y == io_Spec.AnchorMax.y ? 100.0f : 0.0f;
    }

    // Reads one property block; a block on a type that does not take it is ignored.
    void Block(const JsonValue& i_Element, const char* i_Block, bool i_Allowed, ElementSpec& o_Spec)
    {
        // A missing block is normal and silent; the spec keeps its defaults.
        if (!i_Element.Has(i_Block)) return;
        if (!i_Allowed) {
            i_Element.ReportField(i_Block, "this block does not apply to this element's type", "ignored");
            return;
        }
        const JsonValue b = i_Element.Object(i_Block);
        // Without a usable object nothing below runs, so flags such as HasGroup and HasLayout stay
        // false and no component is added for the block.
        if (!b) return;
        // Compared as text through a string_view; == on the two char pointers would compare
        // addresses.
        const std::string_view name = i_Block;
        if (name == "rect") {
            Rect(b, o_Spec);
        } else if (name == "image") {
            ReadImage(b, o_Spec);
        } else if (name == "text") {
            ReadText(b, o_Spec);
        } else if (name == "button") {
            NoteUnknownKeys(b, {"interactable", "colors"});
            b.Read("interactable", o_Spec.Interactable);
            // Each of the three colours is optional, and one that is missing or bad keeps its own
            // default without affecting the others.
            if (const JsonValue colors = b.Object("colors")) {
                NoteUnknownKeys(colors, {"normal", "pressed", "disabled"});
                Color(colors, "normal", o_Spec.Colors.Normal);
                Color(colors, "pressed", o_Spec.Colors.Pressed);
                Color(colors, "disabled", o_Spec.Colors.Disabled);
            }
        } else if (name == "toggle") {
            NoteUnknownKeys(b, {"isOn", "graphic", "group", "interactable"});
            b.Read("isOn", o_Spec.IsOn);
            Reference(b, "graphic", o_Spec.CheckGraphic);
            Reference(b, "group", o_Spec.Group);
            b.Read("interactable", o_Spec.Interactable);
        } else if (name == "toggleGroup") {
            NoteUnknownKeys(b, {"allowSwitchOff"});
            b.Read("allowSwitchOff", o_Spec.AllowSwitchOff);
        } else if (name == "slider") {
            static const NameTable<SliderDirection> directions = {{"left-to-right", SliderDirection::LeftToRight},
                                                                  {"right-to-left", SliderDirection::RightToLeft},
                                                                  {"bottom-to-top", SliderDirection::BottomToTop},
                                                                  {"top-to-bottom", SliderDirection::TopToBottom}};
            NoteUnknownKeys(b, {"min", "max", "value", "wholeNumbers", "direction", "fill", "handle", "interactable"});
            // The two limits are judged as a pair, so they are read into locals first. A file with
            // only "min": 5 is compared with the default max of 1, fails, and keeps both 0 and 1.
            // Equal limits are accepted.
            float min = o_Spec.Min, max = o_Spec.Max;
            Number(b, "min", min);
            Number(b, "max", max);
            if (min > max) {
                b.ReportField("min", fmt::format("{} is above max {}", min, max), "keeping 0 and 1");
            } else {
                o_Spec.Min = min;
                o_Spec.Max = max;
            }
            // Not compared with the limits here; the slider gets it in BuildElement after its
            // range.
            Number(b, "value", o_Spec.Value);
            b.Read("wholeNumbers", o_Spec.WholeNumbers);
            Enum(b, "direction", directions, o_Spec.Direction);
            Reference(b, "fill", o_Spec.Fill);
            Reference(b, "handle", o_Spec.Handle);
            b.Read("interactable", o_Spec.Interactable);
        } else if (name == "scroll") {
            NoteUnknownKeys(b, {"content", "viewport", "horizontal", "vertical"});
            Reference(b, "content", o_Spec.Content);
            Reference(b, "viewport", o_Spec.Viewport);
            b.Read("horizontal", o_Spec.Horizontal);
            b.Read("vertical", o_Spec.Vertical);
        } else if (name == "input") {
            static const NameTable<InputContentType> types = {{"standard", InputContentType::Standard},
                                                              {"integer", InputContentType::IntegerNumber},
                                                              {"name", InputContentType::Name}};
            NoteUnknownKeys(b, {"text", "characterLimit", "contentType", "textComponent", "placeholder", "interactable"});
            b.Read("text", o_Spec.InputText);
            b.Read("characterLimit", o_Spec.CharacterLimit, {0, 100000});
            Enum(b, "contentType", types, o_Spec.ContentType);
            Reference(b, "textComponent", o_Spec.TextComponent);
            Reference(b, "placeholder", o_Spec.Placeholder);
            b.Read("interactable", o_Spec.Interactable);
        } else if (name == "canvas") {
            NoteUnknownKeys(b, {"sortOrder", "referenceResolution", "match"});
            b.Read("sortOrder", o_Spec.SortOrder, {-32768, 32767});
            // Checked on a local copy so that a resolution such as [1080, 0] is refused whole
            // instead of replacing one side.
            glm::vec2 resolution = o_Spec.ReferenceResolution;
            if (Vec2(b, "referenceResolution", resolution)) {
                if (resolution.x > 0.0f && resolution.y > 0.0f) o_Spec.ReferenceResolution = resolution;
                else b.ReportField("referenceResolution", "both sides must be above 0", "keeping [1080, 1920]");
            }
            Number(b, "match", o_Spec.Match, 0.0f, 1.0f);
        } else if (name == "canvasGroup") {
            // Set before any field is read: the block alone asks for the component, and bad fields
            // only fall back to their defaults.
            o_Spec.HasGroup = true;
            NoteUnknownKeys(b, {"alpha", "interactable", "blocksRaycasts"});
            Number(b, "alpha", o_Spec.GroupAlpha, 0.0f, 1.0f);
            b.Read("interactable", o_Spec.GroupInteractable);
            b.Read("blocksRaycasts", o_Spec.GroupBlocks);
        } else if (name == "layout") {
            static const NameTable<LayoutAxis> axes = {{"vertical", LayoutAxis::Vertical},
                                                       {"horizontal", LayoutAxis::Horizontal}};
            o_Spec.HasLayout = true;
            NoteUnknownKeys(b, {"axis", "spacing", "padding", "fitContent"});
            Enum(b, "axis", axes, o_Spec.Axis);
            Number(b, "spacing", o_Spec.Spacing, 0.0f);
            // The four numbers go into x, y, z and w in file order; without the field all are 0.
            float padding[4] = {0, 0, 0, 0};
            b.ReadFloats("padding", padding, 4, {-1e9f, 1e9f});
            o_Spec.Padding = glm::vec4(padding[0], padding[1], padding[2], padding[3]);
            b.Read("fitContent", o_Spec.FitContent);
        }
    }

    void Rect(const JsonValue& i_Rect, ElementSpec& o_Spec)
    {
        // Local to the anchor table. It goes through Find only, since NameOf would need an == that
        // it does not have.
        struct Preset {
            glm::vec2 Min, Max, Pivot;
        };
        // Anchors are fractions of the parent with y pointing up, so "top" has y = 1. In every row
        // the pivot is midway between the two anchors: "left-stretch" spans (0, 0) to (0, 1) and
        // pivots at (0, 0.5). A new row should keep to this.
        static const NameTable<Preset> presets = {
            {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
            {"top", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}}},
            {"bottom", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}}},
            {"left", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}}},
            {"right", {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}}},
            {"top-left", {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}}},
            {"top-right", {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}},
            {"bottom-left", {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
            {"bottom-right", {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}}},
            {"stretch", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}}},
            {"top-stretch", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}}},
            {"bottom-stretch", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}}},
            {"left-stretch", {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}}},
            {"right-stretch", {{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}}},
        };
        // Set even if the fields below turn out bad, since this function settles the size itself.
        m_ReadRect = true;
        NoteUnknownKeys(i_Rect, {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size"});
        // The centre is the fallback both for a missing "anchor" and for an unknown one.
        Preset preset{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        std::string anchor;
        if (i_Rect.Read("anchor", anchor)) {
            if (const auto found = Find(presets, anchor)) preset = *found;
            else i_Rect.ReportField("anchor", "unknown anchor '" + anchor + "'", "keeping \"center\"");
        }
        o_Spec.AnchorMin = preset.Min;
        o_Spec.AnchorMax = preset.Max;
        o_Spec.Pivot = preset.Pivot;
        // Explicit anchors start from the preset, so a file can change just one of them: "top"
        // with "anchorMin": [0, 1] spans from (0, 1) to (0.5, 1).
        glm::vec2 min = o_Spec.AnchorMin, max = o_Spec.AnchorMax;
        Vec2(i_Rect, "anchorMin", min);
        Vec2(i_Rect, "anchorMax", max);
        // Written straight to the spec, over the preset's pivot, and not held to the 0 to 1 rule
        // that the anchors have to meet.
        Vec2(i_Rect, "pivot", o_Spec.Pivot);
        // Both axes must pass or neither anchor is taken. With min [0.6, 0] and max [0.4, 1] the y
        // axis is fine, but 0.6 > 0.4 on x sends both back to the preset.
        bool fractions = true;
        for (int axis = 0; axis < 2; ++axis)
            fractions = fractions && min[axis] >= 0.0f && max[axis] <= 1.0f && min[axis] <= max[axis];
        if (fractions) {
            o_Spec.AnchorMin = min;
            o_Spec.AnchorMax = max;
        } else {
            i_Rect.ReportField("anchorMin", "anchors are fractions with 0 <= min <= max <= 1", "keeping the preset's anchors");
        }
        // Here the anchors are settled, so the default can depend on which axes stretch; a "size"
        // read just after replaces it, and a bad one leaves it in place.
        DefaultSize(o_Spec);
        Vec2(i_Rect, "position", o_Spec.Position);
        Vec2(i_Rect, "size", o_Spec.Size);
    }

    void ReadImage(const JsonValue& i_Image, ElementSpec& o_Spec)
    {
        static const NameTable<ImageType> types = {
            {"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}};
        static const NameTable<FillMethod> methods = {{"horizontal", FillMethod::Horizontal},
                                                      {"vertical", FillMethod::Vertical},
                                                      {"radial360", FillMethod::Radial360}};
        static const NameTable<FillOrigin> origins = {{"bottom", FillOrigin::Bottom},
                                                      {"right", FillOrigin::Right},
                                                      {"top", FillOrigin::Top},
                                                      {"left", FillOrigin::Left}};
        // Filled in place from the defaults; each read below changes only its own field.
        ImageSpec& image = o_Spec.Image.emplace();
        // Same default as for a scroll view without the block. It has to come before the colour is
        // read, and a colour given without an alpha makes the image opaque.
        if (o_Spec.Type == ElementType::ScrollView) image.Color.a = 0.0f;
        NoteUnknownKeys(i_Image,
                        {"sprite", "color", "type", "fillMethod", "fillOrigin", "clockwise", "fillAmount", "raycastTarget"});
        i_Image.Read("sprite", image.Sprite);
        Color(i_Image, "color", image.Color);
        Enum(i_Image, "type", types, image.Type);
        Enum(i_Image, "fillMethod", methods, image.Method);
        Enum(i_Image, "fillOrigin", origins, image.Origin);
        i_Image.Read("clockwise", image.Clockwise);
        Number(i_Image, "fillAmount", image.FillAmount, 0.0f, 1.0f);
        i_Image.Read("raycastTarget", image.RaycastTarget);
    }

    void ReadText(const JsonValue& i_Text, ElementSpec& o_Spec)
    {
        static const NameTable<TextAlignment> alignments = {
            {"upper-left", TextAlignment::UpperLeft},       {"upper-center", TextAlignment::UpperCenter},
            {"upper-right", TextAlignment::UpperRight},     {"middle-left", TextAlignment::MiddleLeft},
            {"middle-center", TextAlignment::MiddleCenter}, {"middle-right", TextAlignment::MiddleRight},
            {"lower-left", TextAlignment::LowerLeft},       {"lower-center", TextAlignment::LowerCenter},
            {"lower-right", TextAlignment::LowerRight}};
        TextSpec& text = o_Spec.Text.emplace();
        NoteUnknownKeys(i_Text, {"text", "fontSize", "font", "color", "alignment", "bold", "wrap", "bestFit", "outline",
                                 "raycastTarget"});
        i_Text.Read("text", text.String);
        Number(i_Text, "fontSize", text.FontSize, 1.0f, 1000.0f);
        i_Text.Read("font", text.Font);
        Color(i_Text, "color", text.Color);
        Enum(i_Text, "alignment", alignments, text.Alignment);
        i_Text.Read("bold", text.Bold);
        i_Text.Read("wrap", text.Wrap);
        i_Text.Read("raycastTarget", text.RaycastTarget);
        // There is no separate switch: a valid pair turns best fit on. [12, 40] does so, while
        // [40, 12] or a minimum below 1 is reported and leaves it off.
        glm::vec2 range = text.BestFitRange;
        if (Vec2(i_Text, "bestFit", range)) {
            if (range.x >= 1.0f && range.y >= range.x) {
                text.BestFit = true;
                text.BestFitRange = range;
            } else {
                i_Text.ReportField("bestFit", "expected [min, max] with 1 <= min <= max", "no best fit");
            }
        }
        // One field carries both the switch and the colour, so a missing or malformed colour means
        // no outline.
        UiColor outline = text.OutlineColor;
        if (Color(i_Text, "outline", outline)) {
            text.Outline = true;
            text.OutlineColor = outline;
        }
    }

    std::string m_Source;
    bool m_ReadRect = false;
};

// --- references ------------------------------------------------------------------------

// The element named i_Name: below i_From first, then anywhere in the file.
const ElementSpec* FindDepthFirst(const ElementSpec& i_In, std::string_view i_Name)
{
    // A child is tested before its own descendants, but these come before the next sibling. If the
    // first child contains an "Icon" and the second child is itself named "Icon", the nested one
    // is found. i_In itself is not tested.
    for (const ElementSpec& child : i_In.Children) {
        if (child.Name == i_Name) return &child;
        if (const ElementSpec* found = FindDepthFirst(child, i_Name)) return found;
    }
    return nullptr;
}

// Looking below the element first lets repeated parts reuse names: two toggles that each have a
// child "Check" both bind their own. The root needs its own test because FindDepthFirst skips the
// spec it starts from.
const ElementSpec* FindReference(const ElementSpec& i_Root, const ElementSpec& i_From, std::string_view i_Name)
{
    if (const ElementSpec* below = FindDepthFirst(i_From, i_Name)) return below;
    if (i_Root.Name == i_Name) return &i_Root;
    return FindDepthFirst(i_Root, i_Name);
}

// Checks every name an element refers to; a name that finds nothing fitting is dropped
// with a line, and the control is left unbound there.
void CheckReferences(const ElementSpec& i_Root, ElementSpec& io_Spec)
{
    // One row for each reference field. Name points into the spec so that a bad name can be
    // cleared, and Block and Key say where to report it.
    struct Ref {
        std::string* Name;
        const char* Block;
        const char* Key;
        // A plain function pointer, so the tests below must stay lambdas without captures.
        bool (*Fits)(ElementType);
        const char* Needs;
    };
    // For references that need only a RectTransform, which BuildElement gives to every element.
    // Such a row can never fail the test, so its Needs text is empty.
    const auto any = [](ElementType) { return true; };
    const auto graphic = [](ElementType t) { return HasGraphic(t); };
    const auto text = [](ElementType t) { return t == ElementType::Text; };
    const auto group = [](ElementType t) { return t == ElementType::ToggleGroup; };
    const Ref refs[] = {
        {&io_Spec.CheckGraphic, "toggle", "graphic", graphic, "an element with a graphic"},
        {&io_Spec.Group, "toggle", "group", group, "a ToggleGroup"},
        {&io_Spec.Fill, "slider", "fill", any, ""},
        {&io_Spec.Handle, "slider", "handle", any, ""},
        {&io_Spec.Content, "scroll", "content", any, ""},
        {&io_Spec.Viewport, "scroll", "viewport", any, ""},
        {&io_Spec.TextComponent, "input", "textComponent", text, "a Text"},
        {&io_Spec.Placeholder, "input", "placeholder", graphic, "an element with a graphic"},
    };
    for (const Ref& ref : refs) {
        // Also what lets one table serve all types: an element's fields for other types are never
        // filled and are skipped here.
        if (ref.Name->empty()) continue;
        const ElementSpec* target = FindReference(i_Root, io_Spec, *ref.Name);
        const JsonValue block = io_Spec.Json.Field(ref.Block);
        if (!target) {
            block.ReportField(ref.Key, fmt::format("no element named '{}' in this file", *ref.Name), "left unbound");
            // An empty name later makes BuiltComponent return null, so the control is built with
            // nothing bound there.
            ref.Name->clear();
        } else if (!ref.Fits(target->Type)) {
            block.ReportField(ref.Key, fmt::format("'{}' is not {}", *ref.Name, ref.Needs), "left unbound");
            ref.Name->clear();
        }
    }
    // i_Root and the spec being changed belong to the same tree. That works because only reference
    // fields are cleared; the names, types and children the search goes by stay as they are.
    for (ElementSpec& child : io_Spec.Children)
        CheckReferences(i_Root, child);
}

// --- building --------------------------------------------------------------------------

using BuiltMap = std::unordered_map<const ElementSpec*, GameObject*>;

// First pass of building: creates the object, adds and sets up its components, then does the same
// for its children. Nothing is bound here, because a reference may point to an element that does
// not exist yet; io_Built records each object for the later passes.
GameObject& BuildElement(Scene& i_Scene, const ElementSpec& i_Spec, Transform* i_Parent, BuiltMap& io_Built)
{
    GameObject& object = i_Scene.CreateObject(i_Spec.Name, i_Parent);
    io_Built[&i_Spec] = &object;
    RectTransform& rect = object.AddComponent<RectTransform>();
    // A Canvas is set up from its own fields, and the anchors and size in its spec are left
    // unused.
    if (i_Spec.Type == ElementType::Canvas) {
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortOrder(i_Spec.SortOrder);
        canvas.SetReferenceResolution(i_Spec.ReferenceResolution);
        canvas.SetMatchWidthOrHeight(i_Spec.Match);
    } else {
        rect.Set(i_Spec.AnchorMin, i_Spec.AnchorMax, i_Spec.Pivot, i_Spec.Position, i_Spec.Size);
    }

    // Reader has already decided who has an image, so there is no test of the type here.
    if (const auto& spec = i_Spec.Image) {
        Image& image = object.AddComponent<Image>();
        image.SetSprite(spec->Sprite);
        image.SetColor(spec->Color);
        image.SetType(spec->Type);
        image.SetFillMethod(spec->Method);
        image.SetFillOrigin(spec->Origin);
        image.SetFillClockwise(spec->Clockwise);
        image.SetFillAmount(spec->FillAmount);
        image.SetRaycastTarget(spec->RaycastTarget);
    }
    if (const auto& spec = i_Spec.Text) {
        Text& text = object.AddComponent<Text>();
        text.SetText(spec->String);
        text.SetFontSize(spec->FontSize);
        text.SetFont(spec->Font);
        text.SetColor(spec->Color);
        text.SetAlignment(spec->Alignment);
        text.SetBold(spec->Bold);
        text.SetWrap(spec->Wrap);
        text.SetBestFit(spec->BestFit, spec->BestFitRange.x, spec->BestFitRange.y);
        text.SetOutline(spec->Outline, spec->OutlineColor);
        text.SetRaycastTarget(spec->RaycastTarget);
    }

    switch (i_Spec.Type) {
    case ElementType::Button: {
        Button& button = object.AddComponent<Button>();
        button.SetColors(i_Spec.Colors);
        button.SetInteractable(i_Spec.Interactable);
        break;
    }
    case ElementType::Toggle:
        object.AddComponent<Toggle>().SetInteractable(i_Spec.Interactable);
        break;
    case ElementType::ToggleGroup:
        object.AddComponent<ToggleGroup>().SetAllowSwitchOff(i_Spec.AllowSwitchOff);
        break;
    case ElementType::Slider: {
        Slider& slider = object.AddComponent<Slider>();
        // Range and whole numbers go in before the value, so the slider already has its limits
        // when it receives it.
        slider.SetRange(i_Spec.Min, i_Spec.Max);
        slider.SetWholeNumbers(i_Spec.WholeNumbers);
        slider.SetDirection(i_Spec.Direction);
        slider.SetValueWithoutNotify(i_Spec.Value);
        slider.SetInteractable(i_Spec.Interactable);
        break;
    }
    case ElementType::ScrollView: {
        ScrollView& scroll = object.AddComponent<ScrollView>();
        scroll.SetHorizontal(i_Spec.Horizontal);
        scroll.SetVertical(i_Spec.Vertical);
        break;
    }
    case ElementType::InputField: {
        InputField& input = object.AddComponent<InputField>();
        // Content type and limit come before the text for the same reason: the rules are in place
        // when the text arrives.
        input.SetContentType(i_Spec.ContentType);
        input.SetCharacterLimit(i_Spec.CharacterLimit);
        input.SetTextWithoutNotify(i_Spec.InputText);
        input.SetInteractable(i_Spec.Interactable);
        break;
    }
    // Rect, Image, Text and Canvas have no control component to add.
    default:
        break;
    }

    if (i_Spec.HasGroup) {
        CanvasGroup& group = object.AddComponent<CanvasGroup>();
        group.SetAlpha(i_Spec.GroupAlpha);
        group.SetInteractable(i_Spec.GroupInteractable);
        group.SetBlocksRaycasts(i_Spec.GroupBlocks);
    }
    if (i_Spec.Mask) object.AddComponent<RectMask>();
    if (i_Spec.HasLayout) {
        LayoutGroup& layout = object.AddComponent<LayoutGroup>();
        layout.SetAxis(i_Spec.Axis);
        layout.SetSpacing(i_Spec.Spacing);
        layout.SetPadding(i_Spec.Padding);
        layout.SetFitContent(i_Spec.FitContent);
    }

    // The children go under this object's transform in file order.
    for (const ElementSpec& child : i_Spec.Children)
        BuildElement(i_Scene, child, &object.GetTransform(), io_Built);
    return object;
}

// Finds the component T on the element a reference names, or null if the name is empty, finds
// nothing, or the object has no T. It searches with FindReference from the same starting points as
// CheckReferences, so it arrives at the very element that was checked.
template <class T>
T* BuiltComponent(const ElementSpec& i_Root, const ElementSpec& i_From, const std::string& i_Name,
                  const BuiltMap& i_Built)
{
    if (i_Name.empty()) return nullptr;
    const ElementSpec* target = FindReference(i_Root, i_From, i_Name);
    // end() stands for both "no such element" and "not built", which leaves a single test below.
    const auto it = target ? i_Built.find(target) : i_Built.end();
    return it == i_Built.end() ? nullptr : it->second->GetComponent<T>();
}

// Second pass, run once every object exists, so references may point forward, backward or up the
// tree. It looks for the components themselves rather than at the spec's type.
void BindReferences(const ElementSpec& i_Root, const ElementSpec& i_Spec, const BuiltMap& i_Built)
{
    // at() relies on BuildElement having recorded every spec of the tree; a spec outside it would
    // throw.
    GameObject& object = *i_Built.at(&i_Spec);
    if (Toggle* toggle = object.GetComponent<Toggle>()) {
        toggle->SetCheckGraphic(BuiltComponent<Graphic>(i_Root, i_Spec, i_Spec.CheckGraphic, i_Built));
        // The group is set before the state, so that the toggle is already a member when the
        // others are switched off below. If two toggles of one group are authored as on, the one
        // bound later in tree order stays on and turns the earlier one off.
        toggle->SetGroup(BuiltComponent<ToggleGroup>(i_Root, i_Spec, i_Spec.Group, i_Built));
        toggle->SetIsOnWithoutNotify(i_Spec.IsOn);
        // Joining the group happened while off: apply the authored state to the others too.
        if (i_Spec.IsOn)
            if (ToggleGroup* group = toggle->Group())
                for (Toggle* other : group->Toggles())
                    if (other != toggle) other->SetIsOnWithoutNotify(false);
    }
    if (Slider* slider = object.GetComponent<Slider>()) {
        // A null from a dropped or absent name is passed on as it is, here and for the other
        // controls.
        slider->SetFillRect(BuiltComponent<RectTransform>(i_Root, i_Spec, i_Spec.Fill, i_Built));
        slider->SetHandleRect(BuiltComponent<RectTransform>(i_Root, i_Spec, i_Spec.Handle, i_Built));
    }
    if (ScrollView* scroll = object.GetComponent<ScrollView>()) {
        scroll->SetContent(BuiltComponent<RectTransform>(i_Root, i_Spec, i_Spec.Content, i_Built));
        scroll->SetViewport(BuiltComponent<RectTransform>(i_Root, i_Spec, i_Spec.Viewport, i_Built));
    }
    if (InputField* input = object.GetComponent<InputField>()) {
        input->SetTextComponent(BuiltComponent<Text>(i_Root, i_Spec, i_Spec.TextComponent, i_Built));
        input->SetPlaceholder(BuiltComponent<Graphic>(i_Root, i_Spec, i_Spec.Placeholder, i_Built));
    }
    for (const ElementSpec& child : i_Spec.Children)
        BindReferences(i_Root, child, i_Built);
}

// Last pass over the elements, children before their parent. Only "active": false does anything;
// other objects stay as they were created.
void ApplyActive(const ElementSpec& i_Spec, const BuiltMap& i_Built)
{
    for (const ElementSpec& child : i_Spec.Children)
        ApplyActive(child, i_Built);
    if (!i_Spec.Active) i_Built.at(&i_Spec)->SetActive(false);
}

// Reads and checks a whole file. A bad field keeps its default with a line and the rest
// builds; a file that does not parse, or whose root cannot be an element, gives nothing.
std::optional<ElementSpec> ReadLayout(const JsonDocument& i_Doc, bool i_WantCanvas)
{
    // Without a parsed document there is no root to read.
    if (!i_Doc.IsLoaded()) return std::nullopt;
    ElementSpec root;
    if (!Reader(i_Doc.Source()).Element(i_Doc.Root(), "", true, root)) return std::nullopt;
    // Refuses both mismatches: a Canvas where a parent element was given, and any other root where
    // the scene itself is the target.
    if (i_WantCanvas != (root.Type == ElementType::Canvas)) {
        Log::Error("ui layout '{}' refused: {}", i_Doc.Source(),
                   i_WantCanvas ? "building into a scene needs a Canvas root"
                                : "a Canvas root is built into the scene, not under a parent element");
        return std::nullopt;
    }
    // Has to wait for the whole tree, since a name may refer to an element further down the file,
    // and happens here while the document behind the specs is still at hand.
    CheckReferences(root, root);
    return root;
}

// Turns a checked spec into objects. A null i_Parent puts the root at the top of the scene, which
// is how a Canvas is built.
GameObject* BuildSpec(Scene& i_Scene, const ElementSpec& i_Root, Transform* i_Parent)
{
    // Keyed by addresses inside i_Root and needed only during this call, so the spec may be
    // dropped once it returns.
    BuiltMap built;
    GameObject* root = nullptr;
    {
        // Covers all the steps up to the closing brace, whose order matters: objects first, then
        // the bindings that need them, then the inactive ones switched off, and the layout last so
        // that it works on the finished tree.
        Scene::BuildScope scope(i_Scene);
        root = &BuildElement(i_Scene, i_Root, i_Parent, built);
        BindReferences(i_Root, i_Root, built);
        ApplyActive(i_Root, built);
        if (RectTransform* rect = root->GetComponent<RectTransform>()) rect->ForceLayout();
    }
    return root;
}

// Climbs to i_Root first and adds the names on the way back, so they come out from the top down:
// "Menu/List/Play" for a Play in List under Menu. For the root itself it is just the name. It
// appends, so the caller starts with an empty string.
void AppendPath(const GameObject& i_Root, const GameObject& i_Object, std::string& o_Path)
{
    if (&i_Object != &i_Root)
        if (const Transform* parent = i_Object.GetTransform().Parent()) {
            AppendPath(i_Root, parent->GetGameObject(), o_Path);
            o_Path += '/';
        }
    o_Path += i_Object.Name();
}
} // namespace

// --- public front ----------------------------------------------------------------------

GameObject* UiLayout::BuildFromText(Transform& i_Parent, std::string_view i_Json, std::string_view i_SourceName)
{
    // The parsed document is a temporary that lives until ReadLayout has returned, which is as
    // long as it is needed. The false refuses a Canvas root.
    const std::optional<ElementSpec> spec = ReadLayout(JsonDocument::Parse(i_Json, i_SourceName), false);
    // The objects go into the scene the parent belongs to; a refused layout gives null and creates
    // nothing.
    return spec ? BuildSpec(i_Parent.GetGameObject().GetScene(), *spec, &i_Parent) : nullptr;
}

GameObject* UiLayout::BuildFromText(Scene& i_Scene, std::string_view i_Json, std::string_view i_SourceName)
{
    // The true demands a Canvas root, as there is no parent element to hang the layout on.
    const std::optional<ElementSpec> spec = ReadLayout(JsonDocument::Parse(i_Json, i_SourceName), true);
    return spec ? BuildSpec(i_Scene, *spec, nullptr) : nullptr;
}

GameObject* UiLayout::Build(Transform& i_Parent, std::string_view i_Resource)
{
    // Differs from the text version only in where the document comes from; the rules for the root
    // are the same.
    const std::optional<ElementSpec> spec = ReadLayout(JsonDocument::Load(i_Resource), false);
    return spec ? BuildSpec(i_Parent.GetGameObject().GetScene(), *spec, &i_Parent) : nullptr;
}

GameObject* UiLayout::Build(Scene& i_Scene, std::string_view i_Resource)
{
    const std::optional<ElementSpec> spec = ReadLayout(JsonDocument::Load(i_Resource), true);
    return spec ? BuildSpec(i_Scene, *spec, nullptr) : nullptr;
}

// Tests the root before searching below it, so a layout's root can be asked for by its own name.
// Returns null after a warning if nothing matches, so callers must check.
GameObject* UiLayout::FindObject(GameObject& i_Root, std::string_view i_Name)
{
    if (i_Root.Name() == i_Name) return &i_Root;
    if (Transform* found = i_Root.GetTransform().FindDeep(i_Name)) return &found->GetGameObject();
    Log::Warning("ui element '{}' not found under '{}'", i_Name, i_Root.Name());
    return nullptr;
}

// Worded differently from the warning in FindObject, so the log tells a missing element from one
// that exists without the component.
void UiLayout::ReportMissingComponent(const GameObject& i_Root, std::string_view i_Name)
{
    Log::Warning("ui element '{}' under '{}' does not have the component asked for", i_Name, i_Root.Name());
}

// Lists the controls whose shorter side is below i_MinSide. With 88, a control of 200 by 60 is
// listed and one of 88 by 88 is not, since reaching the minimum is enough. The sizes come from
// CanvasRect, so i_MinSide must be in the same units.
std::vector<SmallTouchTarget> UiLayout::FindSmallTouchTargets(GameObject& i_Root, float i_MinSide)
{
    std::vector<SmallTouchTarget> small;
    for (const Selectable* selectable : i_Root.GetComponentsInChildren<Selectable>(true)) {
        const RectTransform* rect = selectable->GetRectTransform();
        // Without a RectTransform there is no size to judge.
        if (!rect) continue;
        const glm::vec2 size = rect->CanvasRect().Size;
        if (std::min(size.x, size.y) >= i_MinSide) continue;
        SmallTouchTarget target;
        // Points at the live object without owning it, so it must not be used after that object is
        // destroyed; the path and size are copies.
        target.Object = &selectable->GetGameObject();
        AppendPath(i_Root, *target.Object, target.Path);
        target.Size = size;
        small.push_back(std::move(target));
    }
    return small;
}

} // namespace Engine
