// Typed JSON reading on nlohmann-json; the only place the content loaders' parser lives.
#include "engine/core/JsonReader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

// Loads JSON text under size limits and hands out light views that read typed values from it,
// keeping the caller's value wherever the data is missing or bad. Load finds and reads a file,
// Parse checks it and stores the tree in this state, and Root gives the first view; Field, Object
// and Elements step down from there. A view holds bare pointers to this state and to a node in its
// tree, so it must not outlive them. Problems found through views are counted here and logged with
// the source and path of the node.
struct JsonDocumentState {
    std::string Source;
    JsonLimits Limits;
    nlohmann::json Root;
    bool Loaded = false;
    // Mutable because views reach the state through a const pointer yet must count what they
    // report.
    mutable int Problems = 0;
};

namespace {
// Per document. The 100th problem is written together with a note that later ones are not listed;
// after that only the count goes on.
constexpr int s_MaxLines = 100;

// The path from i_From down to i_Target, appended to io_Path; the walk stops at the
// depth limit, below which no view is ever handed out.
bool FindPath(const nlohmann::json& i_From, const nlohmann::json* i_Target, int i_DepthLeft, std::string& io_Path)
{
    if (&i_From == i_Target) return true;
    if (i_DepthLeft <= 0 || !i_From.is_structured()) return false;
    const std::size_t mark = io_Path.size();
    if (i_From.is_object()) {
        for (auto it = i_From.begin(); it != i_From.end(); ++it) {
            if (!io_Path.empty()) io_Path += '.';
            io_Path += it.key();
            if (FindPath(*it, i_Target, i_DepthLeft - 1, io_Path)) return true;
            io_Path.resize(mark);
        }
    } else {
        for (std::size_t i = 0; i < i_From.size(); ++i) {
            io_Path += '[' + std::to_string(i) + ']';
            if (FindPath(i_From[i], i_Target, i_DepthLeft - 1, io_Path)) return true;
            io_Path.resize(mark);
        }
    }
    return false;
}
} // namespace

namespace {
using nlohmann::json;

constexpr std::size_t s_ShownChars = 40;

// "5000 is outside [0, 1000]"; a range open at one end names only the other.
template <class T> std::string OutsideRange(const std::string& i_Value, JsonRange<T> i_Range)
{
    if (i_Range.Max == std::numeric_limits<T>::max()) return fmt::format("{} is below {}", i_Value, i_Range.Min);
    if (i_Range.Min == std::numeric_limits<T>::lowest()) return fmt::format("{} is above {}", i_Value, i_Range.Max);
    return fmt::format("{} is outside [{}, {}]", i_Value, i_Range.Min, i_Range.Max);
}

// Counts bytes, so a cut text is 43 long with its dots. Quoted strings are cut after quoting and
// lose their closing quote.
std::string Shorten(std::string i_Text)
{
    if (i_Text.size() > s_ShownChars) {
        i_Text.resize(s_ShownChars);
        i_Text += "...";
    }
    return i_Text;
}

// The default case stands for the signed, unsigned and floating-point kinds, which the library
// keeps apart.
const char* KindOf(const json& i_Node)
{
    switch (i_Node.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::null: return "null";
    default: return "a number";
    }
}
} // namespace

// --- JsonValue -------------------------------------------------------------------------

JsonValue::JsonValue(const JsonDocumentState* i_Doc, const nlohmann::json* i_Node, int i_Depth)
    : m_Doc(i_Doc), m_Node(i_Node), m_Depth(i_Depth)
{
}

// Walks the tree from the root on each call, so it is meant for reporting rather than for regular
// reads. The root itself gives an empty path.
std::string JsonValue::Path() const
{
    std::string path;
    if (m_Doc && m_Node) FindPath(m_Doc->Root, m_Node, m_Doc->Limits.MaxDepth + 1, path);
    return path;
}

bool JsonValue::IsObject() const { return m_Node && m_Node->is_object(); }
bool JsonValue::IsArray() const { return m_Node && m_Node->is_array(); }
bool JsonValue::IsString() const { return m_Node && m_Node->is_string(); }
bool JsonValue::IsNumber() const { return m_Node && m_Node->is_number(); }
// Judges the value, not the spelling: 10.0 passes, while 10.5 and 3000000000 do not, the latter
// because it does not fit an int.
bool JsonValue::IsInteger() const
{
    if (!IsNumber()) return false;
    const double value = m_Node->get<double>();
    return std::isfinite(value) && value == std::floor(value) &&
           value >= static_cast<double>(std::numeric_limits<int>::min()) &&
           value <= static_cast<double>(std::numeric_limits<int>::max());
}

// Scalars give 0 here, whereas the library's own size() answers 1 for them.
std::size_t JsonValue::Size() const { return m_Node && m_Node->is_structured() ? m_Node->size() : 0; }

// Needs a node; callers test for one first.
std::string JsonValue::Shown() const
{
    // A container is named by its kind: its text could be the whole file.
    if (m_Node->is_structured()) return KindOf(*m_Node);
    return Shorten(m_Node->dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string JsonValue::Got() const { return "got " + Shown(); }

std::string JsonValue::Quote(std::string_view i_Text)
{
    // The replace handler matters because i_Text may hold invalid UTF-8, on which the default
    // strict dump throws.
    return Shorten(json(std::string(i_Text)).dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string JsonValue::UnknownName(const std::string& i_Name) { return "unknown name " + Quote(i_Name); }

void JsonValue::Report(std::string_view i_What, std::string_view i_Consequence) const
{
    // The count is tested before Path() runs, so a file full of errors does not cost a tree search
    // for each one past the limit. A view without a document reports nothing.
    if (m_Doc && ++m_Doc->Problems <= s_MaxLines) Write(Path(), i_What, i_Consequence);
}

// For a key that may not exist and so has no node to locate: the path is this object's own plus
// the key, or the key alone at the root.
void JsonValue::ReportField(std::string_view i_Key, std::string_view i_What, std::string_view i_Consequence) const
{
    if (!m_Doc || ++m_Doc->Problems > s_MaxLines) return;
    std::string path = Path();
    if (!path.empty()) path += '.';
    path += i_Key;
    Write(path, i_What, i_Consequence);
}

void JsonValue::Write(const std::string& i_Path, std::string_view i_What, std::string_view i_Consequence) const
{
    if (i_Path.empty()) Log::Warning("{}: {}; {}", m_Doc->Source, i_What, i_Consequence);
    else Log::Warning("{}: {}: {}; {}", m_Doc->Source, i_Path, i_What, i_Consequence);
    // Relies on the caller having just raised the count, so the equality holds for a single report
    // per document.
    if (m_Doc->Problems == s_MaxLines) Log::Warning("{}: later problems in it are not listed", m_Doc->Source);
}

// The root is level 1, so a limit of 3 lets containers at levels 1 to 3 be opened and refuses one
// at level 4. Object and Elements ask this before handing out a container's view or its elements.
bool JsonValue::CheckDepth() const
{
    if (m_Depth <= m_Doc->Limits.MaxDepth) return true;
    Report(fmt::format("nested deeper than {} levels", m_Doc->Limits.MaxDepth), "ignored");
    return false;
}

// A key whose value is null counts as present; reading it then reports a wrong kind instead of a
// missing key.
bool JsonValue::Has(std::string_view i_Key) const
{
    return IsObject() && m_Node->find(i_Key) != m_Node->end();
}

// A missing key, or a view that is not an object, gives an empty view without a report. Reads on
// that view return false and change nothing, which is what makes fields optional. Depth is only
// recorded here, not checked.
JsonValue JsonValue::Field(std::string_view i_Key) const
{
    if (!IsObject()) return {};
    const auto it = m_Node->find(i_Key);
    if (it == m_Node->end()) return {};
    return JsonValue(m_Doc, &*it, m_Depth + 1);
}

// False covers both an absent key, which is silent, and a bad value, which is reported; io_Value
// is unchanged in both cases. The other Read overloads work the same way.
bool JsonValue::Read(std::string_view i_Key, int& io_Value, JsonRange<int> i_Range) const
{
    return Field(i_Key).Get(io_Value, i_Range);
}

bool JsonValue::Read(std::string_view i_Key, float& io_Value, JsonRange<float> i_Range) const
{
    return Field(i_Key).Get(io_Value, i_Range);
}

bool JsonValue::Read(std::string_view i_Key, bool& io_Value) const { return Field(i_Key).Get(io_Value); }

bool JsonValue::Read(std::string_view i_Key, std::string& io_Value, std::size_t i_MaxLength) const
{
    return Field(i_Key).Get(io_Value, i_MaxLength);
}

bool JsonValue::ReadFloats(std::string_view i_Key, float* io_Values, std::size_t i_Count, JsonRange<float> i_Range) const
{
    return Field(i_Key).GetFloats(io_Values, i_Count, i_Range);
}

bool JsonValue::Require(std::string_view i_Key, std::string& o_Value, std::string_view i_Consequence) const
{
    // Absence has to be reported from the parent: the empty view Field would return has no
    // document to report to.
    if (!Has(i_Key)) {
        ReportField(i_Key, "missing", i_Consequence);
        return false;
    }
    return Field(i_Key).Require(o_Value, i_Consequence);
}

bool JsonValue::Require(std::string& o_Value, std::string_view i_Consequence) const
{
    if (!m_Node) return false;
    // Read into a local first, so that an empty string is refused without overwriting o_Value.
    std::string value;
    if (!GetString(value, 0, i_Consequence)) return false;
    if (value.empty()) {
        Report("empty", i_Consequence);
        return false;
    }
    o_Value = std::move(value);
    return true;
}

bool JsonValue::Get(int& io_Value, JsonRange<int> i_Range) const
{
    if (!m_Node) return false;
    // A lambda, so the text is built only on failure, while io_Value still holds the value being
    // kept.
    const auto keeping = [&] { return fmt::format("keeping {}", io_Value); };
    // Whole numbers written with a fraction part ("10.0") count as integers.
    std::optional<double> value;
    // Unsigned must be tested first, because is_number_integer() is also true for unsigned values.
    // Read as signed, 18446744073709551615 would turn into -1 and could pass the range check.
    if (m_Node->is_number_unsigned()) value = static_cast<double>(m_Node->get<std::uint64_t>());
    else if (m_Node->is_number_integer()) value = static_cast<double>(m_Node->get<std::int64_t>());
    else if (m_Node->is_number_float() && std::isfinite(m_Node->get<double>()) &&
             m_Node->get<double>() == std::floor(m_Node->get<double>()))
        value = m_Node->get<double>();
    if (!value) {
        Report("expected an integer, " + Got(), keeping());
        return false;
    }
    // Compared as doubles before the cast, since converting a double that does not fit an int is
    // undefined. Doubles hold every int exactly, so the bounds lose nothing.
    if (*value < static_cast<double>(i_Range.Min) || *value > static_cast<double>(i_Range.Max)) {
        Report(OutsideRange(Shown(), i_Range), keeping());
        return false;
    }
    io_Value = static_cast<int>(*value);
    return true;
}

bool JsonValue::Get(float& io_Value, JsonRange<float> i_Range) const
{
    if (!m_Node) return false;
    const auto keeping = [&] { return fmt::format("keeping {}", io_Value); };
    if (!m_Node->is_number()) {
        Report("expected a number, " + Got(), keeping());
        return false;
    }
    const double value = m_Node->get<double>();
    // Checked before narrowing: a value such as 1e300 fits a double but not a float.
    if (!std::isfinite(value) || value < static_cast<double>(i_Range.Min) || value > static_cast<double>(i_Range.Max)) {
        Report(OutsideRange(Shown(), i_Range), keeping());
        return false;
    }
    io_Value = static_cast<float>(value);
    return true;
}

bool JsonValue::Get(bool& io_Value) const
{
    if (!m_Node) return false;
    // Strict on purpose of kind: the numbers 0 and 1 and the string "true" are refused, not
    // converted.
    if (!m_Node->is_boolean()) {
        Report("expected true or false, " + Got(), io_Value ? "keeping true" : "keeping false");
        return false;
    }
    io_Value = m_Node->get<bool>();
    return true;
}

bool JsonValue::Get(std::string& io_Value, std::size_t i_MaxLength) const
{
    return GetString(io_Value, i_MaxLength, {});
}

// Shared by Get and Require. A length limit of 0 means the document's own limit, and a string over
// the limit is refused whole, not cut.
bool JsonValue::GetString(std::string& io_Value, std::size_t i_MaxLength, std::string_view i_Consequence) const
{
    if (!m_Node) return false;
    // Without a consequence of its own, a bad string keeps the caller's value.
    const auto consequence = [&] { return i_Consequence.empty() ? "keeping " + Quote(io_Value) : std::string(i_Consequence); };
    if (!m_Node->is_string()) {
        Report("expected a string, " + Got(), consequence());
        return false;
    }
    const std::size_t cap = i_MaxLength ? i_MaxLength : m_Doc->Limits.MaxStringLength;
    const std::string& text = m_Node->get_ref<const std::string&>();
    if (text.size() > cap) {
        Report(fmt::format("a string of {} bytes is over the limit of {}", text.size(), cap), consequence());
        return false;
    }
    io_Value = text;
    return true;
}

// All or nothing: io_Values, which must hold i_Count floats, is written only after every element
// has passed. With [1, 2, 900] and a range of 0 to 100, element 2 is reported and all three old
// values stay.
bool JsonValue::GetFloats(float* io_Values, std::size_t i_Count, JsonRange<float> i_Range) const
{
    if (!m_Node) return false;
    const auto keeping = [&] {
        std::string text = "keeping [";
        for (std::size_t i = 0; i < i_Count; ++i) text += fmt::format("{}{}", i ? ", " : "", io_Values[i]);
        return text + ']';
    };
    if (!m_Node->is_array() || m_Node->size() != i_Count ||
        !std::all_of(m_Node->begin(), m_Node->end(), [](const json& i_V) { return i_V.is_number(); })) {
        Report(fmt::format("expected an array of {} numbers, {}", i_Count, Got()), keeping());
        return false;
    }
    for (std::size_t i = 0; i < i_Count; ++i) {
        const double value = (*m_Node)[i].get<double>();
        if (!std::isfinite(value) || value < static_cast<double>(i_Range.Min) || value > static_cast<double>(i_Range.Max)) {
            Report(fmt::format("element {}: {}", i, OutsideRange(fmt::format("{}", value), i_Range)), keeping());
            return false;
        }
    }
    for (std::size_t i = 0; i < i_Count; ++i) io_Values[i] = (*m_Node)[i].get<float>();
    return true;
}

// An absent key is silent, while a wrong kind or too deep a nesting is reported; the caller gets
// an empty view in each case.
JsonValue JsonValue::Object(std::string_view i_Key) const
{
    const JsonValue field = Field(i_Key);
    if (!field) return {};
    if (!field.m_Node->is_object()) {
        field.Report("expected an object, " + field.Got(), "ignored");
        return {};
    }
    if (!field.CheckDepth()) return {};
    return field;
}

// An empty result does not tell an absent key from an empty, mistyped or too deeply nested array;
// only the last two are reported.
std::vector<JsonValue> JsonValue::Array(std::string_view i_Key, std::size_t i_Cap) const
{
    const JsonValue field = Field(i_Key);
    if (!field) return {};
    if (!field.m_Node->is_array()) {
        field.Report("expected an array, " + field.Got(), "ignored");
        return {};
    }
    return field.Elements(i_Cap);
}

// A limit of 0 means the document's own. Unlike strings, a long array is cut: 5 elements with a
// limit of 3 give the first 3 and one report. A view that is not an array gives nothing, silently.
std::vector<JsonValue> JsonValue::Elements(std::size_t i_Cap) const
{
    std::vector<JsonValue> out;
    if (!IsArray() || !CheckDepth()) return out;
    const std::size_t cap = i_Cap ? i_Cap : m_Doc->Limits.MaxArrayLength;
    const std::size_t count = std::min(cap, m_Node->size());
    if (m_Node->size() > cap)
        Report(fmt::format("{} elements are over the limit of {}", m_Node->size(), cap),
               fmt::format("keeping the first {}", cap));
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(JsonValue(m_Doc, &(*m_Node)[i], m_Depth + 1));
    return out;
}

// The keys come in sorted order, not file order, because the library's default object type is a
// std::map.
std::vector<std::string> JsonValue::Keys() const
{
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = m_Node->begin(); it != m_Node->end(); ++it) keys.push_back(it.key());
    return keys;
}

// --- JsonDocument ----------------------------------------------------------------------

JsonDocument::JsonDocument() : m_State(std::make_unique<JsonDocumentState>()) {}
// The state lives on the heap, so views taken before a move stay valid with the new owner. The
// moved-from document has no state left and must not be queried.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
// Defined here because JsonDocumentState is complete here, as deleting it through a unique_ptr
// requires.
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Load(std::string_view i_Resource, const JsonLimits& i_Limits, JsonTop i_Top)
{
    JsonDocument doc;
    doc.m_State->Limits = i_Limits;
    const std::optional<std::string> path = Resources::PathOf(i_Resource);
    doc.m_State->Source = path ? *path : std::string(i_Resource);
    const std::string& source = doc.m_State->Source;
    if (!path) return doc; // PathOf has said why
    // With an error code, file_size reports a missing or unreadable file here instead of throwing.
    std::error_code error;
    const auto size = std::filesystem::file_size(*path, error);
    if (error) {
        Log::Warning("{}: cannot be read ({}); keeping the built-in content", source, error.message());
        return doc;
    }
    // Tested before reading, so an oversized file is never brought into memory.
    if (size > i_Limits.MaxFileBytes) {
        Log::Warning("{}: {} bytes are over the limit of {}; keeping the built-in content", source, size,
                     i_Limits.MaxFileBytes);
        return doc;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty file passes this test and is refused by Parse as
    // malformed JSON.
    if (!in) {
        Log::Warning("{}: cannot be read; keeping the built-in content", source);
        return doc;
    }
    JsonDocument parsed = Parse(text.str(), source, i_Limits, i_Top);
    return parsed;
}

// On failure the document still knows its source but stays unloaded, so Root() is an empty view
// and the caller's defaults survive. Only the byte size and the top-level kind are checked here;
// depth, string and array limits apply as views read.
JsonDocument JsonDocument::Parse(std::string_view i_Text, std::string_view i_Source, const JsonLimits& i_Limits, JsonTop i_Top)
{
    JsonDocument doc;
    doc.m_State->Limits = i_Limits;
    doc.m_State->Source = std::string(i_Source);
    const std::string& source = doc.m_State->Source;
    // Repeats Load's test for text that callers pass in directly.
    if (i_Text.size() > i_Limits.MaxFileBytes) {
        Log::Warning("{}: {} bytes are over the limit of {}; keeping the built-in content", source, i_Text.size(),
                     i_Limits.MaxFileBytes);
        return doc;
    }
    json root;
    try {
        root = json::parse(i_Text);
    } catch (const json::exception& e) {
        Log::Warning("{}: {}; keeping the built-in content", source, e.what());
        return doc;
    }
    const bool wantObject = i_Top == JsonTop::Object;
    if (wantObject ? !root.is_object() : !root.is_array()) {
        Log::Warning("{}: the top level is {}, not {}; keeping the built-in content", source, KindOf(root),
                     wantObject ? "an object" : "an array");
        return doc;
    }
    doc.m_State->Root = std::move(root);
    doc.m_State->Loaded = true;
    return doc;
}

bool JsonDocument::IsLoaded() const { return m_State->Loaded; }

// The view points into this document's state, so the document must outlive it and the views
// derived from it.
JsonValue JsonDocument::Root() const
{
    if (!m_State->Loaded) return {};
    return JsonValue(m_State.get(), &m_State->Root, 1);
}

const std::string& JsonDocument::Source() const { return m_State->Source; }

// Includes problems past the logging limit, but not load or parse failures, which are logged
// without being counted; IsLoaded tells those.
int JsonDocument::Problems() const { return m_State->Problems; }

} // namespace Engine
