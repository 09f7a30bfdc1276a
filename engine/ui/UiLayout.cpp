// Layout files: read and checked whole into element specs, then built in one go.
//
// Sections: specs; reading (one check per field, first error wins); references; building;
// the public front.
#include "engine/ui/UiLayout.h"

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

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {
using nlohmann::json;

// --- specs -----------------------------------------------------------------------------

enum class ElementType { Rect, Image, Text, Button, Toggle, ToggleGroup, Slider, ScrollView, InputField, Canvas };

// Pairs of the spelling used in the file and the value it stands for. An initializer_list does not
// own its elements: the backing array lives only as long as the variable that was
// brace-initialised, so the tables are namespace-scope or static constants and are passed by
// reference.
template <class E> using NameTable = std::initializer_list<std::pair<std::string_view, E>>;

// Spellings accepted in an element's "type" field; the match is exact, including case. A new type
// also needs a decision in HasImage, its property block in Reader::Element and Reader::Block, and
// a case in BuildElement if it brings a component of its own.
const NameTable<ElementType> k_Types = {
    {"Rect", ElementType::Rect},     {"Image", ElementType::Image},           {"Text", ElementType::Text},
    {"Button", ElementType::Button}, {"Toggle", ElementType::Toggle},         {"ToggleGroup", ElementType::ToggleGroup},
    {"Slider", ElementType::Slider}, {"ScrollView", ElementType::ScrollView}, {"InputField", ElementType::InputField},
    {"Canvas", ElementType::Canvas},
};

// Decides two things at once: whether an "image" block is accepted on the type, and whether an
// Image is created when that block is left out. A plain Button therefore still gets an Image with
// default settings.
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

// Types that end up with an Image or a Text component. CheckReferences relies on this for
// toggle.graphic and input.placeholder, which BindReferences later looks up as a Graphic.
bool HasGraphic(ElementType i_Type)
{
    return HasImage(i_Type) || i_Type == ElementType::Text;
}

// The initial values here are the file format's defaults: a field that is left out keeps them,
// because the readers write only when the key is present.
struct ImageSpec {
    std::string Sprite;
    UiColor Color{1.0f};
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Radial360;
    FillOrigin Origin = FillOrigin::Bottom;
    bool Clockwise = true;
    float FillAmount = 1.0f;
    // Images take raycasts unless told otherwise, while TextSpec starts with false, so a label on
    // top of a button does not become a raycast target by default.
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
    // Smallest and largest font size, in that order. The pair is handed to SetBestFit even while
    // BestFit is false, so it needs a valid default.
    glm::vec2 BestFitRange{10.0f, 40.0f};
    bool Outline = false;
    UiColor OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool RaycastTarget = false;
};

// One element as read from the file, with the fields of all types side by side. Fields of blocks
// that do not apply to Type stay at their defaults, since Reader::Block refuses those blocks. The
// address of a spec serves as its identity in BuiltMap, so a tree must not be moved, copied over
// or resized while such a map is in use.
struct ElementSpec {
    std::string Name;
    // Names from the root down joined with '/', such as "Panel/List/Row". It is used in error
    // messages; references are resolved by Name alone.
    std::string Path;
    ElementType Type = ElementType::Rect;
    bool Active = true;
    // The default anchors meet at the parent's centre, so both axes are pinned and Size is 100 by
    // 100.
    glm::vec2 AnchorMin{0.5f}, AnchorMax{0.5f}, Pivot{0.5f}, Position{0.0f}, Size{100.0f};

    // After a successful read, Image is filled for every type HasImage accepts and Text for the
    // Text type, whether or not the file had the block. BuildElement adds the components on that
    // basis alone.
    std::optional<ImageSpec> Image;
    std::optional<TextSpec> Text;

    // Shared by the button, toggle, slider and input blocks. An element has one type and so at
    // most one of those blocks, which means they cannot overwrite each other.
    bool Interactable = true;
    ColorBlock Colors;

    bool IsOn = false;
    // Names of other elements, resolved only after the whole tree is read, so they may point to
    // elements further down the file. An empty string means that no reference was given, which is
    // why Reader::Reference refuses an empty name.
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

    // Kept apart from the values because an empty block counts: "canvasGroup": {} adds a
    // CanvasGroup with default settings, while no block adds none. HasLayout works the same way.
    bool HasGroup = false;
    float GroupAlpha = 1.0f;
    bool GroupInteractable = true, GroupBlocks = true;

    bool Mask = false;

    bool HasLayout = false;
    LayoutAxis Axis = LayoutAxis::Vertical;
    float Spacing = 0.0f;
    // Stored in the order of the file's four-number array and passed to SetPadding unchanged.
    glm::vec4 Padding{0.0f};
    bool FitContent = false;

    // Children in file order, which is also the order in which they are searched, built and bound.
    std::vector<ElementSpec> Children;
};

// --- reading ---------------------------------------------------------------------------

class Reader {
  public:
    // Holds a message once Element has returned false. It is not cleared between reads, so each
    // document needs a fresh Reader.
    const std::string& Error() const { return m_Error; }

    // Reads one element and then its children recursively. It returns false at the first problem,
    // leaving o_Spec partly filled, so the caller must discard the tree. The order matters: the
    // name comes first because messages need the path, then the type because it decides which
    // blocks are allowed and what their defaults are.
    bool Element(const json& i_Json, const std::string& i_ParentPath, bool i_IsRoot, ElementSpec& o_Spec)
    {
        // Stands in for the path until the name is known: "(root)" for the top element, or
        // "Panel/?" for a nameless child of Panel.
        const std::string where = i_ParentPath.empty() ? "(root)" : i_ParentPath + "/?";
        if (!i_Json.is_object()) return Fail(where, "", "an element must be a JSON object");
        const auto name = i_Json.find("name");
        if (name == i_Json.end() || !name->is_string() || name->get<std::string>().empty())
            return Fail(where, "name", "every element needs a non-empty string name");
        o_Spec.Name = name->get<std::string>();
        // '/' separates the parts of a path, so a name containing one would make "A/B" ambiguous
        // between one element and two levels.
        if (o_Spec.Name.find('/') != std::string::npos) return Fail(where, "name", "'/' is not allowed in names");
        o_Spec.Path = i_ParentPath.empty() ? o_Spec.Name : i_ParentPath + "/" + o_Spec.Name;
        // The reference stays valid through the recursion below, because that only grows this
        // element's own Children and never the vector that holds this element.
        const std::string& path = o_Spec.Path;

        // Runs before the fields are read so that a misspelt key is reported instead of silently
        // leaving a default in place. A new block must be added to this list as well as to the
        // chain of Block calls.
        if (!Keys(i_Json, path, "",
                  {"name", "type", "active", "rect", "image", "text", "button", "toggle", "toggleGroup", "slider",
                   "scroll", "input", "canvas", "canvasGroup", "mask", "layout", "children"}))
            return false;
        // A missing type is allowed and leaves ElementType::Rect, a bare rectangle without a
        // graphic.
        if (const auto type = i_Json.find("type"); type != i_Json.end()) {
            if (!type->is_string()) return Fail(path, "type", "expected a type name");
            if (!Lookup(k_Types, type->get<std::string>(), o_Spec.Type))
                return Fail(path, "type", "unknown type '" + type->get<std::string>() + "'");
        }
        if (o_Spec.Type == ElementType::Canvas && !i_IsRoot)
            return Fail(path, "type", "a Canvas can only be a layout's root");
        if (!Bool(i_Json, path, "", "active", o_Spec.Active)) return false;
        if (!Mask(i_Json, path, o_Spec)) return false;

        // Each call passes the condition under which its block may appear. The || chain stops at
        // the first failure, so the blocks are checked in this order whatever their order in the
        // file. A Canvas takes no "rect" because BuildElement does not set anchors or size for it.
        if (!Block(i_Json, path, "rect", o_Spec.Type != ElementType::Canvas, o_Spec) ||
            !Block(i_Json, path, "image", HasImage(o_Spec.Type), o_Spec) ||
            !Block(i_Json, path, "text", o_Spec.Type == ElementType::Text, o_Spec) ||
            !Block(i_Json, path, "button", o_Spec.Type == ElementType::Button, o_Spec) ||
            !Block(i_Json, path, "toggle", o_Spec.Type == ElementType::Toggle, o_Spec) ||
            !Block(i_Json, path, "toggleGroup", o_Spec.Type == ElementType::ToggleGroup, o_Spec) ||
            !Block(i_Json, path, "slider", o_Spec.Type == ElementType::Slider, o_Spec) ||
            !Block(i_Json, path, "scroll", o_Spec.Type == ElementType::ScrollView, o_Spec) ||
            !Block(i_Json, path, "input", o_Spec.Type == ElementType::InputField, o_Spec) ||
            !Block(i_Json, path, "canvas", o_Spec.Type == ElementType::Canvas, o_Spec) ||
            !Block(i_Json, path, "canvasGroup", true, o_Spec) || !Block(i_Json, path, "layout", true, o_Spec))
            return false;
        // With no rect block the anchors are still 0.5 to 0.5 on both axes, so this gives 100 by
        // 100.
        if (!i_Json.contains("rect")) DefaultSize(o_Spec);
        // Reached only when the image block was left out; ReadImage repeats the transparent
        // default for a scroll view whose block is present.
        if (HasImage(o_Spec.Type) && !o_Spec.Image) {
            o_Spec.Image.emplace();
            // A scroll view's own graphic only catches drags on empty parts of the list.
            if (o_Spec.Type == ElementType::ScrollView) o_Spec.Image->Color.a = 0.0f;
        }
        if (o_Spec.Type == ElementType::Text && !o_Spec.Text) o_Spec.Text.emplace();

        if (const auto children = i_Json.find("children"); children != i_Json.end()) {
            if (!children->is_array()) return Fail(path, "children", "expected an array of elements");
            for (const json& child : *children) {
                // The child is created in place and filled through back(). A later emplace_back
                // may move the earlier siblings, so no pointer to a child may be kept until the
                // whole tree has been read.
                o_Spec.Children.emplace_back();
                if (!Element(child, path, false, o_Spec.Children.back())) return false;
            }
        }
        return true;
    }

  private:
    // Records the message and returns false, so a check can be written as "return Fail(...)". Only
    // the first message is kept; an empty field name leaves the field part out of the text.
    bool Fail(const std::string& i_Path, std::string_view i_Field, std::string_view i_Message)
    {
        if (m_Error.empty())
            m_Error = i_Field.empty() ? fmt::format("element '{}': {}", i_Path, i_Message)
                                      : fmt::format("element '{}', field '{}': {}", i_Path, i_Field, i_Message);
        return false;
    }

    // Builds the dotted name shown in messages: "toggle" and "isOn" give "toggle.isOn", while an
    // empty block gives just "isOn" for fields directly on the element.
    static std::string FieldName(std::string_view i_Block, std::string_view i_Key)
    {
        return i_Block.empty() ? std::string(i_Key) : std::string(i_Block) + "." + std::string(i_Key);
    }

    // Linear search with an exact match. o_Value is written only on a hit, so a failed lookup
    // leaves the caller's default intact.
    template <class E> static bool Lookup(const NameTable<E>& i_Table, std::string_view i_Name, E& o_Value)
    {
        for (const auto& [name, value] : i_Table)
            if (name == i_Name) {
                o_Value = value;
                return true;
            }
        return false;
    }

    // Confirms that the value is an object and that it has no key outside i_Allowed. It comes
    // before the single-field readers for the same block, which call find and expect an object.
    bool Keys(const json& i_Object, const std::string& i_Path, std::string_view i_Block,
              std::initializer_list<std::string_view> i_Allowed)
    {
        if (!i_Object.is_object()) return Fail(i_Path, i_Block, "expected a JSON object");
        for (const auto& item : i_Object.items()) {
            bool known = false;
            for (std::string_view key : i_Allowed)
                known = known || key == item.key();
            if (!known) return Fail(i_Path, FieldName(i_Block, item.key()), "unknown field");
        }
        return true;
    }

    // Sets the pattern for the single-field readers: a missing key is success and keeps the
    // default already in o_Value, while a present key of the wrong type is an error. The type is
    // tested before get, because ReadLayout catches only parse errors and a type error thrown by
    // the library would pass through it.
    bool Bool(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
              bool& o_Value)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        if (!it->is_boolean()) return Fail(i_Path, FieldName(i_Block, i_Key), "expected true or false");
        o_Value = it->get<bool>();
        return true;
    }

    // Accepts whole and fractional JSON numbers. Both limits are inclusive, and callers pass
    // narrower ones where a field needs them, such as 0 to 1 for an alpha.
    bool Number(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
                float& o_Value, float i_Min = -1e9f, float i_Max = 1e9f)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        if (!it->is_number()) return Fail(i_Path, FieldName(i_Block, i_Key), "expected a number");
        const double value = it->get<double>();
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // would be refused too.
        if (!(value >= i_Min && value <= i_Max))
            return Fail(i_Path, FieldName(i_Block, i_Key), fmt::format("{} is outside [{}, {}]", value, i_Min, i_Max));
        o_Value = static_cast<float>(value);
        return true;
    }

    // Takes only numbers the parser stored as integers, so 5 passes but 5.0 is refused. The limits
    // are checked on the wide type, before narrowing to int could change the value.
    bool Integer(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
                 int& o_Value, int i_Min, int i_Max)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        if (!it->is_number_integer()) return Fail(i_Path, FieldName(i_Block, i_Key), "expected a whole number");
        const auto value = it->get<long long>();
        if (value < i_Min || value > i_Max)
            return Fail(i_Path, FieldName(i_Block, i_Key), fmt::format("{} is outside [{}, {}]", value, i_Min, i_Max));
        o_Value = static_cast<int>(value);
        return true;
    }

    bool String(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
                std::string& o_Value)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        if (!it->is_string()) return Fail(i_Path, FieldName(i_Block, i_Key), "expected a string");
        o_Value = it->get<std::string>();
        return true;
    }

    // A string that names another element. Only its form is checked here; whether the element
    // exists and has a fitting type is left to CheckReferences, which sees the whole tree.
    bool Reference(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
                   std::string& o_Value)
    {
        if (!String(i_Object, i_Path, i_Block, i_Key, o_Value)) return false;
        // An empty string is how the spec says "no reference", so an explicit "" in the file would
        // be ignored later without a word; it is refused here instead.
        if (i_Object.contains(i_Key) && o_Value.empty())
            return Fail(i_Path, FieldName(i_Block, i_Key), "expected the name of an element");
        return true;
    }

    // Reads exactly i_Count numbers into o_Values, which must have room for them. The elements are
    // written one by one, so a bad third number leaves the first two already changed; callers that
    // care pass a temporary.
    bool Vector(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
                float* o_Values, std::size_t i_Count)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        if (!it->is_array() || it->size() != i_Count)
            return Fail(i_Path, FieldName(i_Block, i_Key), fmt::format("expected an array of {} numbers", i_Count));
        for (std::size_t i = 0; i < i_Count; ++i) {
            if (!(*it)[i].is_number())
                return Fail(i_Path, FieldName(i_Block, i_Key), fmt::format("expected an array of {} numbers", i_Count));
            const double value = (*it)[i].get<double>();
            if (!std::isfinite(value) || std::fabs(value) > 1e9)
                return Fail(i_Path, FieldName(i_Block, i_Key), "number out of range");
            o_Values[i] = static_cast<float>(value);
        }
        return true;
    }

    bool Vec2(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
              glm::vec2& o_Value)
    {
        // Goes through a temporary filled with the current value: a missing key writes the same
        // value back, and a failed read leaves o_Value unchanged.
        float v[2] = {o_Value.x, o_Value.y};
        if (!Vector(i_Object, i_Path, i_Block, i_Key, v, 2)) return false;
        o_Value = glm::vec2(v[0], v[1]);
        return true;
    }

    static int HexDigit(char i_C)
    {
        if (i_C >= '0' && i_C <= '9') return i_C - '0';
        if (i_C >= 'a' && i_C <= 'f') return i_C - 'a' + 10;
        if (i_C >= 'A' && i_C <= 'F') return i_C - 'A' + 10;
        return -1;
    }

    // Accepts "#RRGGBB", "#RRGGBBAA" or an array of three or four parts from 0 to 1. The result is
    // gathered in a local colour and stored only when every part is valid.
    bool Color(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
               UiColor& o_Value)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        const std::string field = FieldName(i_Block, i_Key);
        if (it->is_string()) {
            const std::string text = it->get<std::string>();
            // Seven characters are '#' and three pairs of digits, nine are '#' and four pairs. The
            // size is tested first, so text[0] is not read from an empty string.
            if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
                return Fail(i_Path, field, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            // Starts at 1 in every channel, so a colour given without alpha becomes fully opaque
            // rather than keeping the default alpha of the field.
            UiColor color(1.0f);
            // Each step takes one pair of digits. For "#FF8000" the pairs start at 1, 3 and 5 and
            // give 255, 128 and 0, stored as 1.0, about 0.502 and 0.0; c = 3 ends the loop because
            // 7 is not below 7.
            for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
                const int hi = HexDigit(text[1 + c * 2]), lo = HexDigit(text[2 + c * 2]);
                if (hi < 0 || lo < 0) return Fail(i_Path, field, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
                color[static_cast<glm::length_t>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            o_Value = color;
            return true;
        }
        if (!it->is_array() || (it->size() != 3 && it->size() != 4))
            return Fail(i_Path, field, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
        UiColor color(1.0f);
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& part = (*it)[i];
            if (!part.is_number() || !(part.get<double>() >= 0.0 && part.get<double>() <= 1.0))
                return Fail(i_Path, field, "colour parts are numbers in [0, 1]");
            color[static_cast<glm::length_t>(i)] = part.get<float>();
        }
        o_Value = color;
        return true;
    }

    // Maps a string to a value through i_Table, which need not hold enum values: Rect uses it with
    // whole anchor presets. When the name is unknown the message lists every accepted spelling,
    // taken from the table, so it stays in step with new entries.
    template <class E>
    bool Enum(const json& i_Object, const std::string& i_Path, std::string_view i_Block, const char* i_Key,
              const NameTable<E>& i_Table, E& o_Value)
    {
        const auto it = i_Object.find(i_Key);
        if (it == i_Object.end()) return true;
        std::string choices;
        for (const auto& entry : i_Table)
            choices += (choices.empty() ? "" : ", ") + std::string(entry.first);
        if (!it->is_string() || !Lookup(i_Table, it->get<std::string>(), o_Value))
            return Fail(i_Path, FieldName(i_Block, i_Key), "expected one of: " + choices);
        return true;
    }

    // The type must be read before this call. A ScrollView is always masked, even when the file
    // says "mask": false, so that its content is clipped to it.
    bool Mask(const json& i_Object, const std::string& i_Path, ElementSpec& o_Spec)
    {
        if (!Bool(i_Object, i_Path, "", "mask", o_Spec.Mask)) return false;
        if (o_Spec.Type == ElementType::ScrollView) o_Spec.Mask = true;
        return true;
    }

    // Depends on the anchors, so it must run after they are final and before an explicit size is
    // read. With the "top-stretch" preset x runs from 0 to 1 and y from 1 to 1, which gives a size
    // of (0, 100).
    static void DefaultSize(ElementSpec& io_Spec)
    {
        // Stretched axes default to filling the parent, pinned ones to 100 units.
        io_Spec.Size.x = io_Spec.AnchorMin.x == io_Spec.AnchorMax.x ? 100.0f : 0.0f;
        io_Spec.Size.y = io_Spec.AnchorMin.y == io_Spec.AnchorMax.y ? 100.0f : 0.0f;
    }

    // Reads one property block; a block on a type that does not take it is refused.
    bool Block(const json& i_Element, const std::string& i_Path, const char* i_Block, bool i_Allowed,
               ElementSpec& o_Spec)
    {
        const auto it = i_Element.find(i_Block);
        if (it == i_Element.end()) return true;
        if (!i_Allowed) return Fail(i_Path, i_Block, "this block does not apply to this element's type");
        const json& b = *it;
        // Compared as a string_view so that the tests below compare the text and not the addresses
        // of the literals.
        const std::string_view name = i_Block;
        if (name == "rect") return Rect(b, i_Path, o_Spec);
        if (name == "image") return ReadImage(b, i_Path, o_Spec);
        if (name == "text") return ReadText(b, i_Path, o_Spec);
        if (name == "button") {
            if (!Keys(b, i_Path, name, {"interactable", "colors"}) ||
                !Bool(b, i_Path, name, "interactable", o_Spec.Interactable))
                return false;
            if (const auto colors = b.find("colors"); colors != b.end()) {
                // The nested block carries its full dotted name, so a bad colour is reported as,
                // say, "button.colors.pressed".
                const std::string block = "button.colors";
                if (!Keys(*colors, i_Path, block, {"normal", "pressed", "disabled"}) ||
                    !Color(*colors, i_Path, block, "normal", o_Spec.Colors.Normal) ||
                    !Color(*colors, i_Path, block, "pressed", o_Spec.Colors.Pressed) ||
                    !Color(*colors, i_Path, block, "disabled", o_Spec.Colors.Disabled))
                    return false;
            }
            return true;
        }
        // The && chain stops at the first failing reader, so later fields are not looked at once
        // an error has been recorded.
        if (name == "toggle")
            return Keys(b, i_Path, name, {"isOn", "graphic", "group", "interactable"}) &&
                   Bool(b, i_Path, name, "isOn", o_Spec.IsOn) &&
                   Reference(b, i_Path, name, "graphic", o_Spec.CheckGraphic) &&
                   Reference(b, i_Path, name, "group", o_Spec.Group) &&
                   Bool(b, i_Path, name, "interactable", o_Spec.Interactable);
        if (name == "toggleGroup")
            return Keys(b, i_Path, name, {"allowSwitchOff"}) &&
                   Bool(b, i_Path, name, "allowSwitchOff", o_Spec.AllowSwitchOff);
        if (name == "slider") {
            static const NameTable<SliderDirection> directions = {{"left-to-right", SliderDirection::LeftToRight},
                                                                  {"right-to-left", SliderDirection::RightToLeft},
                                                                  {"bottom-to-top", SliderDirection::BottomToTop},
                                                                  {"top-to-bottom", SliderDirection::TopToBottom}};
            if (!Keys(b, i_Path, name,
                      {"min", "max", "value", "wholeNumbers", "direction", "fill", "handle", "interactable"}) ||
                !Number(b, i_Path, name, "min", o_Spec.Min) || !Number(b, i_Path, name, "max", o_Spec.Max) ||
                !Number(b, i_Path, name, "value", o_Spec.Value) ||
                !Bool(b, i_Path, name, "wholeNumbers", o_Spec.WholeNumbers) ||
                !Enum(b, i_Path, name, "direction", directions, o_Spec.Direction) ||
                !Reference(b, i_Path, name, "fill", o_Spec.Fill) ||
                !Reference(b, i_Path, name, "handle", o_Spec.Handle) ||
                !Bool(b, i_Path, name, "interactable", o_Spec.Interactable))
                return false;
            // Checked after both limits are read, so the defaults take part: "min": 2 without a
            // max is refused because max is still 1. Equal limits are accepted.
            if (o_Spec.Min > o_Spec.Max) return Fail(i_Path, "slider.min", "min is above max");
            return true;
        }
        if (name == "scroll")
            return Keys(b, i_Path, name, {"content", "viewport", "horizontal", "vertical"}) &&
                   Reference(b, i_Path, name, "content", o_Spec.Content) &&
                   Reference(b, i_Path, name, "viewport", o_Spec.Viewport) &&
                   Bool(b, i_Path, name, "horizontal", o_Spec.Horizontal) &&
                   Bool(b, i_Path, name, "vertical", o_Spec.Vertical);
        if (name == "input") {
            static const NameTable<InputContentType> types = {{"standard", InputContentType::Standard},
                                                              {"integer", InputContentType::IntegerNumber},
                                                              {"name", InputContentType::Name}};
            return Keys(b, i_Path, name,
                        {"text", "characterLimit", "contentType", "textComponent", "placeholder", "interactable"}) &&
                   String(b, i_Path, name, "text", o_Spec.InputText) &&
                   Integer(b, i_Path, name, "characterLimit", o_Spec.CharacterLimit, 0, 100000) &&
                   Enum(b, i_Path, name, "contentType", types, o_Spec.ContentType) &&
                   Reference(b, i_Path, name, "textComponent", o_Spec.TextComponent) &&
                   Reference(b, i_Path, name, "placeholder", o_Spec.Placeholder) &&
                   Bool(b, i_Path, name, "interactable", o_Spec.Interactable);
        }
        if (name == "canvas") {
            if (!Keys(b, i_Path, name, {"sortOrder", "referenceResolution", "match"}) ||
                !Integer(b, i_Path, name, "sortOrder", o_Spec.SortOrder, -32768, 32767) ||
                !Vec2(b, i_Path, name, "referenceResolution", o_Spec.ReferenceResolution) ||
                !Number(b, i_Path, name, "match", o_Spec.Match, 0.0f, 1.0f))
                return false;
            // Zero passes Vec2's own range check, so both sides are tested again here; a reference
            // resolution needs a positive width and height.
            if (!(o_Spec.ReferenceResolution.x > 0.0f && o_Spec.ReferenceResolution.y > 0.0f))
                return Fail(i_Path, "canvas.referenceResolution", "both sides must be above 0");
            return true;
        }
        if (name == "canvasGroup") {
            // Set before the fields are checked, since the block's presence alone asks for the
            // component. If a check then fails, the whole spec is thrown away.
            o_Spec.HasGroup = true;
            return Keys(b, i_Path, name, {"alpha", "interactable", "blocksRaycasts"}) &&
                   Number(b, i_Path, name, "alpha", o_Spec.GroupAlpha, 0.0f, 1.0f) &&
                   Bool(b, i_Path, name, "interactable", o_Spec.GroupInteractable) &&
                   Bool(b, i_Path, name, "blocksRaycasts", o_Spec.GroupBlocks);
        }
        if (name == "layout") {
            static const NameTable<LayoutAxis> axes = {{"vertical", LayoutAxis::Vertical},
                                                       {"horizontal", LayoutAxis::Horizontal}};
            o_Spec.HasLayout = true;
            // Starts at zero and is copied to the spec after all the checks, so a missing padding
            // gives four zeros.
            float padding[4] = {0, 0, 0, 0};
            if (!Keys(b, i_Path, name, {"axis", "spacing", "padding", "fitContent"}) ||
                !Enum(b, i_Path, name, "axis", axes, o_Spec.Axis) ||
                !Number(b, i_Path, name, "spacing", o_Spec.Spacing, 0.0f) ||
                !Vector(b, i_Path, name, "padding", padding, 4) ||
                !Bool(b, i_Path, name, "fitContent", o_Spec.FitContent))
                return false;
            o_Spec.Padding = glm::vec4(padding[0], padding[1], padding[2], padding[3]);
            return true;
        }
        // Reached only when Element passes a block name that has no branch above.
        return Fail(i_Path, i_Block, "unknown block");
    }

    // Resolves the rectangle in layers: the preset gives anchors and pivot, explicit fields then
    // override single parts of it, and the default size follows from the final anchors. Position
    // and size are read last.
    bool Rect(const json& i_Rect, const std::string& i_Path, ElementSpec& o_Spec)
    {
        // Anchors and pivot that belong together under one name. In these presets y = 1 is the top
        // and x = 0 the left, and pinned presets put the pivot on the anchor itself.
        struct Preset {
            glm::vec2 Min, Max, Pivot;
        };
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
        const std::string_view block = "rect";
        if (!Keys(i_Rect, i_Path, block, {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size"}))
            return false;
        // Used when "anchor" is left out, and equal to the "center" preset. Individual anchors and
        // the pivot can still be given without naming a preset.
        Preset preset{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        if (!Enum(i_Rect, i_Path, block, "anchor", presets, preset)) return false;
        o_Spec.AnchorMin = preset.Min;
        o_Spec.AnchorMax = preset.Max;
        o_Spec.Pivot = preset.Pivot;
        // Each field replaces only its own part. "anchor": "top" with "pivot": [0.5, 0.5] keeps
        // both anchors at (0.5, 1) but centres the pivot on that point.
        if (!Vec2(i_Rect, i_Path, block, "anchorMin", o_Spec.AnchorMin) ||
            !Vec2(i_Rect, i_Path, block, "anchorMax", o_Spec.AnchorMax) ||
            !Vec2(i_Rect, i_Path, block, "pivot", o_Spec.Pivot))
            return false;
        // Testing min against 0, max against 1 and min against max is enough to keep both values
        // within 0 to 1 on each axis.
        for (int axis = 0; axis < 2; ++axis)
            if (o_Spec.AnchorMin[axis] < 0.0f || o_Spec.AnchorMax[axis] > 1.0f ||
                o_Spec.AnchorMin[axis] > o_Spec.AnchorMax[axis])
                return Fail(i_Path, "rect.anchorMin", "anchors are fractions with 0 <= min <= max <= 1");
        // Must sit between the anchors and the size field: earlier it would use stale anchors,
        // later it would overwrite the size from the file.
        DefaultSize(o_Spec);
        return Vec2(i_Rect, i_Path, block, "position", o_Spec.Position) &&
               Vec2(i_Rect, i_Path, block, "size", o_Spec.Size);
    }

    bool ReadImage(const json& i_Image, const std::string& i_Path, ElementSpec& o_Spec)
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
        const std::string_view block = "image";
        ImageSpec& image = o_Spec.Image.emplace();
        // Set before the colour is read, so it holds only when the block gives no colour. A scroll
        // view with "color": "#202020" becomes opaque, because a colour without alpha counts as
        // alpha 1; "#20202000" keeps it transparent.
        if (o_Spec.Type == ElementType::ScrollView) image.Color.a = 0.0f;
        return Keys(i_Image, i_Path, block,
                    {"sprite", "color", "type", "fillMethod", "fillOrigin", "clockwise", "fillAmount",
                     "raycastTarget"}) &&
               String(i_Image, i_Path, block, "sprite", image.Sprite) &&
               Color(i_Image, i_Path, block, "color", image.Color) &&
               Enum(i_Image, i_Path, block, "type", types, image.Type) &&
               Enum(i_Image, i_Path, block, "fillMethod", methods, image.Method) &&
               Enum(i_Image, i_Path, block, "fillOrigin", origins, image.Origin) &&
               Bool(i_Image, i_Path, block, "clockwise", image.Clockwise) &&
               Number(i_Image, i_Path, block, "fillAmount", image.FillAmount, 0.0f, 1.0f) &&
               Bool(i_Image, i_Path, block, "raycastTarget", image.RaycastTarget);
    }

    bool ReadText(const json& i_Text, const std::string& i_Path, ElementSpec& o_Spec)
    {
        static const NameTable<TextAlignment> alignments = {
            {"upper-left", TextAlignment::UpperLeft},       {"upper-center", TextAlignment::UpperCenter},
            {"upper-right", TextAlignment::UpperRight},     {"middle-left", TextAlignment::MiddleLeft},
            {"middle-center", TextAlignment::MiddleCenter}, {"middle-right", TextAlignment::MiddleRight},
            {"lower-left", TextAlignment::LowerLeft},       {"lower-center", TextAlignment::LowerCenter},
            {"lower-right", TextAlignment::LowerRight}};
        const std::string_view block = "text";
        TextSpec& text = o_Spec.Text.emplace();
        if (!Keys(i_Text, i_Path, block,
                  {"text", "fontSize", "font", "color", "alignment", "bold", "wrap", "bestFit", "outline",
                   "raycastTarget"}) ||
            !String(i_Text, i_Path, block, "text", text.String) ||
            !Number(i_Text, i_Path, block, "fontSize", text.FontSize, 1.0f, 1000.0f) ||
            !String(i_Text, i_Path, block, "font", text.Font) || !Color(i_Text, i_Path, block, "color", text.Color) ||
            !Enum(i_Text, i_Path, block, "alignment", alignments, text.Alignment) ||
            !Bool(i_Text, i_Path, block, "bold", text.Bold) || !Bool(i_Text, i_Path, block, "wrap", text.Wrap) ||
            !Bool(i_Text, i_Path, block, "raycastTarget", text.RaycastTarget))
            return false;
        // The field is a [min, max] pair and its presence switches the feature on. There is no
        // false form: to leave best fit off, the key is left out.
        if (i_Text.contains("bestFit")) {
            text.BestFit = true;
            if (!Vec2(i_Text, i_Path, block, "bestFit", text.BestFitRange)) return false;
            if (!(text.BestFitRange.x >= 1.0f && text.BestFitRange.y >= text.BestFitRange.x))
                return Fail(i_Path, "text.bestFit", "expected [min, max] with 1 <= min <= max");
        }
        // Works like bestFit: the value is the outline colour, and giving it turns the outline on.
        if (i_Text.contains("outline")) {
            text.Outline = true;
            if (!Color(i_Text, i_Path, block, "outline", text.OutlineColor)) return false;
        }
        return true;
    }

    // Empty until the first Fail; that emptiness is also the test that keeps the first message.
    std::string m_Error;
};

// --- references ------------------------------------------------------------------------

// The element named i_Name: below i_From first, then anywhere in the file.
const ElementSpec* FindDepthFirst(const ElementSpec& i_In, std::string_view i_Name)
{
    for (const ElementSpec& child : i_In.Children) {
        if (child.Name == i_Name) return &child;
        if (const ElementSpec* found = FindDepthFirst(child, i_Name)) return found;
    }
    return nullptr;
}

// Looking below the referring element first lets repeated parts reuse names: with two toggles that
// each have a child called "Check", each finds its own. Names need not be unique, and the first
// match counts even if a later one would have a fitting type.
const ElementSpec* FindReference(const ElementSpec& i_Root, const ElementSpec& i_From, std::string_view i_Name)
{
    if (const ElementSpec* below = FindDepthFirst(i_From, i_Name)) return below;
    if (i_Root.Name == i_Name) return &i_Root;
    return FindDepthFirst(i_Root, i_Name);
}

// Checks every name an element refers to; returns the first problem, or empty.
std::string CheckReferences(const ElementSpec& i_Root, const ElementSpec& i_Spec)
{
    // One row per reference field: the name to look up, the label for messages, a test on the
    // target's type, and the words that complete "is not ..." when the test fails. A new reference
    // field needs a row here and a binding in BindReferences.
    struct Ref {
        const std::string* Name;
        const char* Field;
        bool (*Fits)(ElementType);
        const char* Needs;
    };
    // Every built element gets a RectTransform, so fields that need only a rectangle accept any
    // type and leave Needs empty. These lambdas capture nothing, which is what allows them to
    // convert to the plain function pointer in Ref.
    const auto any = [](ElementType) { return true; };
    const auto graphic = [](ElementType t) { return HasGraphic(t); };
    const auto text = [](ElementType t) { return t == ElementType::Text; };
    const auto group = [](ElementType t) { return t == ElementType::ToggleGroup; };
    const Ref refs[] = {
        {&i_Spec.CheckGraphic, "toggle.graphic", graphic, "an element with a graphic"},
        {&i_Spec.Group, "toggle.group", group, "a ToggleGroup"},
        {&i_Spec.Fill, "slider.fill", any, ""},
        {&i_Spec.Handle, "slider.handle", any, ""},
        {&i_Spec.Content, "scroll.content", any, ""},
        {&i_Spec.Viewport, "scroll.viewport", any, ""},
        {&i_Spec.TextComponent, "input.textComponent", text, "a Text"},
        {&i_Spec.Placeholder, "input.placeholder", graphic, "an element with a graphic"},
    };
    for (const Ref& ref : refs) {
        // An empty name means the field was not given, or belongs to a block this type does not
        // have.
        if (ref.Name->empty()) continue;
        const ElementSpec* target = FindReference(i_Root, i_Spec, *ref.Name);
        if (!target)
            return fmt::format("element '{}', field '{}': no element named '{}' in this file", i_Spec.Path, ref.Field,
                               *ref.Name);
        if (!ref.Fits(target->Type))
            return fmt::format("element '{}', field '{}': '{}' is not {}", i_Spec.Path, ref.Field, *ref.Name,
                               ref.Needs);
    }
    for (const ElementSpec& child : i_Spec.Children)
        if (std::string problem = CheckReferences(i_Root, child); !problem.empty()) return problem;
    return {};
}

// --- building --------------------------------------------------------------------------

using BuiltMap = std::unordered_map<const ElementSpec*, GameObject*>;

// Creates the object, its components and then its children, and records each one in io_Built.
// References to other elements are not set here, because their targets may not have been built
// yet; BindReferences does that in a second pass over the finished tree.
GameObject& BuildElement(Scene& i_Scene, const ElementSpec& i_Spec, Transform* i_Parent, BuiltMap& io_Built)
{
    GameObject& object = i_Scene.CreateObject(i_Spec.Name, i_Parent);
    io_Built[&i_Spec] = &object;
    // Every element gets its rectangle before any other component, including a Canvas, which keeps
    // it without calling Set.
    RectTransform& rect = object.AddComponent<RectTransform>();
    if (i_Spec.Type == ElementType::Canvas) {
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortOrder(i_Spec.SortOrder);
        canvas.SetReferenceResolution(i_Spec.ReferenceResolution);
        canvas.SetMatchWidthOrHeight(i_Spec.Match);
    } else {
        rect.Set(i_Spec.AnchorMin, i_Spec.AnchorMax, i_Spec.Pivot, i_Spec.Position, i_Spec.Size);
    }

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
    // The on state is not applied here: it waits for BindReferences, which first connects the
    // graphic and the group.
    case ElementType::Toggle:
        object.AddComponent<Toggle>().SetInteractable(i_Spec.Interactable);
        break;
    case ElementType::ToggleGroup:
        object.AddComponent<ToggleGroup>().SetAllowSwitchOff(i_Spec.AllowSwitchOff);
        break;
    case ElementType::Slider: {
        Slider& slider = object.AddComponent<Slider>();
        // The value is set after the range, the whole-number setting and the direction, so that it
        // meets the slider's final settings and not its initial ones.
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
        // Content type and character limit go in before the text, so the rules for the text are
        // already in place when it arrives.
        input.SetContentType(i_Spec.ContentType);
        input.SetCharacterLimit(i_Spec.CharacterLimit);
        input.SetTextWithoutNotify(i_Spec.InputText);
        input.SetInteractable(i_Spec.Interactable);
        break;
    }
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

    // The children hang under this object's transform in file order. The recursion uses the spec
    // tree itself, so the addresses stored in io_Built are the ones the later passes look up.
    for (const ElementSpec& child : i_Spec.Children)
        BuildElement(i_Scene, child, &object.GetTransform(), io_Built);
    return object;
}

// Finds the component of type T on the element that i_Name resolves to. It gives null when the
// name is empty, when the element was not found or built, or when it has no such component;
// BindReferences passes that null on to the setters.
template <class T>
T* BuiltComponent(const ElementSpec& i_Root, const ElementSpec& i_From, const std::string& i_Name,
                  const BuiltMap& i_Built)
{
    if (i_Name.empty()) return nullptr;
    const ElementSpec* target = FindReference(i_Root, i_From, i_Name);
    // A missing target is turned into end(), so one test covers both an unknown name and an
    // element that is not in the map.
    const auto it = target ? i_Built.find(target) : i_Built.end();
    return it == i_Built.end() ? nullptr : it->second->GetComponent<T>();
}

// Second pass, run once every element exists, so a reference can point forwards, backwards or up
// the tree. It goes by the components found on each object, and at() relies on BuildElement having
// recorded every spec of this same tree.
void BindReferences(const ElementSpec& i_Root, const ElementSpec& i_Spec, const BuiltMap& i_Built)
{
    GameObject& object = *i_Built.at(&i_Spec);
    if (Toggle* toggle = object.GetComponent<Toggle>()) {
        // Graphic and group are connected before the state is set, so that the state is applied to
        // a toggle that already has both.
        toggle->SetCheckGraphic(BuiltComponent<Graphic>(i_Root, i_Spec, i_Spec.CheckGraphic, i_Built));
        toggle->SetGroup(BuiltComponent<ToggleGroup>(i_Root, i_Spec, i_Spec.Group, i_Built));
        toggle->SetIsOnWithoutNotify(i_Spec.IsOn);
        // Joining the group happened while off: apply the authored state to the others too.
        if (i_Spec.IsOn)
            if (ToggleGroup* group = toggle->Group())
                for (Toggle* other : group->Toggles())
                    if (other != toggle) other->SetIsOnWithoutNotify(false);
    }
    if (Slider* slider = object.GetComponent<Slider>()) {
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

// Runs after building and binding, so those steps work on objects not yet switched off from the
// file. Children are handled before their parent, and only "active": false leads to a call; other
// objects keep the state they were created with.
void ApplyActive(const ElementSpec& i_Spec, const BuiltMap& i_Built)
{
    for (const ElementSpec& child : i_Spec.Children)
        ApplyActive(child, i_Built);
    if (!i_Spec.Active) i_Built.at(&i_Spec)->SetActive(false);
}

// Reads and checks a whole file; logs the refusal and gives nothing on any problem.
std::optional<ElementSpec> ReadLayout(std::string_view i_Json, std::string_view i_Source, bool i_WantCanvas)
{
    json document;
    try {
        document = json::parse(i_Json);
    } catch (const json::parse_error& e) {
        Log::Error("ui layout '{}' refused: not valid JSON: {}", i_Source, e.what());
        return std::nullopt;
    }
    ElementSpec root;
    Reader reader;
    // The empty parent path marks the root for the path text, and the true flag is what permits a
    // Canvas at this level.
    if (!reader.Element(document, "", true, root)) {
        Log::Error("ui layout '{}' refused: {}", i_Source, reader.Error());
        return std::nullopt;
    }
    // The two sides differ in both wrong cases: a Canvas where a parent was given, and any other
    // root where the file is built straight into a scene.
    if (i_WantCanvas != (root.Type == ElementType::Canvas)) {
        Log::Error("ui layout '{}' refused: {}", i_Source,
                   i_WantCanvas ? "building into a scene needs a Canvas root"
                                : "a Canvas root is built into the scene, not under a parent element");
        return std::nullopt;
    }
    if (std::string problem = CheckReferences(root, root); !problem.empty()) {
        Log::Error("ui layout '{}' refused: {}", i_Source, problem);
        return std::nullopt;
    }
    return root;
}

// Expects a tree that ReadLayout has accepted. The three passes must run in this order, since
// binding and activation look up objects that BuildElement records. i_Root must stay in place
// throughout, as the map is keyed by the addresses of its specs.
GameObject* BuildSpec(Scene& i_Scene, const ElementSpec& i_Root, Transform* i_Parent)
{
    BuiltMap built;
    GameObject* root = nullptr;
    {
        // The inner braces keep all the passes and the forced layout inside one build scope, and
        // end that scope before the root is returned to the caller.
        Scene::BuildScope scope(i_Scene);
        root = &BuildElement(i_Scene, i_Root, i_Parent, built);
        BindReferences(i_Root, i_Root, built);
        ApplyActive(i_Root, built);
        // Comes last so that the layout is worked out with all references bound and inactive
        // elements already switched off.
        if (RectTransform* rect = root->GetComponent<RectTransform>()) rect->ForceLayout();
    }
    return root;
}

// Logs a failed read here, so that both Build overloads can return null without reporting it
// again.
std::optional<std::string> LoadLayoutText(std::string_view i_Resource)
{
    auto text = Resources::LoadText(i_Resource);
    if (!text) Log::Error("ui layout '{}' refused: the file could not be read", i_Resource);
    return text;
}

// Climbs from i_Object to i_Root first and adds names on the way back, so the path reads from the
// top: "Panel/List/Row". The text is appended to o_Path, which should start empty. For an object
// outside i_Root the climb ends at its topmost parent.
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
    const std::optional<ElementSpec> spec = ReadLayout(i_Json, i_SourceName, false);
    return spec ? BuildSpec(i_Parent.GetGameObject().GetScene(), *spec, &i_Parent) : nullptr;
}

// Counterpart for whole screens: the root must be a Canvas and is created without a parent.
GameObject* UiLayout::BuildFromText(Scene& i_Scene, std::string_view i_Json, std::string_view i_SourceName)
{
    const std::optional<ElementSpec> spec = ReadLayout(i_Json, i_SourceName, true);
    return spec ? BuildSpec(i_Scene, *spec, nullptr) : nullptr;
}

// Uses the resource name as the source name too, so later messages about the content point to the
// same file.
GameObject* UiLayout::Build(Transform& i_Parent, std::string_view i_Resource)
{
    const auto text = LoadLayoutText(i_Resource);
    return text ? BuildFromText(i_Parent, *text, i_Resource) : nullptr;
}

GameObject* UiLayout::Build(Scene& i_Scene, std::string_view i_Resource)
{
    const auto text = LoadLayoutText(i_Resource);
    return text ? BuildFromText(i_Scene, *text, i_Resource) : nullptr;
}

// Tests the root itself before searching below it, so asking for the root's own name works. A miss
// is logged as a warning and gives null, which callers must handle.
GameObject* UiLayout::FindObject(GameObject& i_Root, std::string_view i_Name)
{
    if (i_Root.Name() == i_Name) return &i_Root;
    if (Transform* found = i_Root.GetTransform().FindDeep(i_Name)) return &found->GetGameObject();
    Log::Warning("ui element '{}' not found under '{}'", i_Name, i_Root.Name());
    return nullptr;
}

// Only logs, using the root's name to tell apart equal element names in different layouts.
void UiLayout::ReportMissingComponent(const GameObject& i_Root, std::string_view i_Name)
{
    Log::Warning("ui element '{}' under '{}' does not have the component asked for", i_Name, i_Root.Name());
}

// Collects every Selectable under i_Root whose shorter side is below i_MinSide, measured on its
// canvas rectangle. With a minimum of 88, a 200 by 60 button is listed and an 88 by 88 one is not.
// The layout should be up to date before the call, because the sizes are read as they stand.
std::vector<SmallTouchTarget> UiLayout::FindSmallTouchTargets(GameObject& i_Root, float i_MinSide)
{
    std::vector<SmallTouchTarget> small;
    for (const Selectable* selectable : i_Root.GetComponentsInChildren<Selectable>(true)) {
        const RectTransform* rect = selectable->GetRectTransform();
        if (!rect) continue;
        const glm::vec2 size = rect->CanvasRect().Size;
        if (std::min(size.x, size.y) >= i_MinSide) continue;
        SmallTouchTarget target;
        // A plain pointer to the object, valid only while that object exists; the path and the
        // size are held by value and remain readable afterwards.
        target.Object = &selectable->GetGameObject();
        AppendPath(i_Root, *target.Object, target.Path);
        target.Size = size;
        small.push_back(std::move(target));
    }
    return small;
}

} // namespace Engine
