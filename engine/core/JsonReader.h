// Typed, limited reading of JSON content files: one log line per bad field, the rest loads.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a document may hold. Content files are small; these bound a broken or hostile one.
struct JsonLimits {
    // Checked before parsing [bytes].
    std::size_t MaxFileBytes = 1024 * 1024;
    // Objects and arrays inside each other; the top level is depth 1.
    int MaxDepth = 32;
    // Any string value [bytes]; a field may ask for less.
    std::size_t MaxStringLength = 4096;
    // Elements kept from any array; a field may ask for less.
    std::size_t MaxArrayLength = 1000;
};

// What the top level of a document must be.
enum class JsonTop { Object, Array };

// An inclusive range for a numeric field.
template <class T> struct JsonRange {
    T Min = std::numeric_limits<T>::lowest();
    T Max = std::numeric_limits<T>::max();
};

struct JsonDocumentState;

// A view of one value in a document; lines name it by its path
// ("restaurants[2].patches[0].cost"). A default or missing view reads nothing and logs
// nothing. Valid while its document lives.
//
// Reads never throw. A field that is absent keeps the caller's value silently; a field of
// the wrong type, out of range, too long or with an unknown name keeps it with one log
// line "<file>: <path>: <what was wrong>; keeping <value>". After 100 lines a document
// says once that it has more, and goes quiet: a broken file does not flood the log.
class JsonValue {
public:
    JsonValue() = default;

    // True when the view stands on a value (a present field, an array element).
    explicit operator bool() const { return m_Node != nullptr; }
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    // A number with no fraction part that fits an int.
    bool IsInteger() const;
    // Found by a walk from the top, so it costs nothing until a line needs it.
    std::string Path() const;
    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;

    // --- fields of this object; each returns whether the field was present and good ----
    bool Has(std::string_view i_Key) const;
    bool Read(std::string_view i_Key, int& io_Value, JsonRange<int> i_Range = {}) const;
    bool Read(std::string_view i_Key, float& io_Value, JsonRange<float> i_Range = {}) const;
    bool Read(std::string_view i_Key, bool& io_Value) const;
    // i_MaxLength 0 takes the document's limit [bytes].
    bool Read(std::string_view i_Key, std::string& io_Value, std::size_t i_MaxLength = 0) const;
    // An array of exactly i_Count numbers (a position, a size); anything else keeps them all.
    bool ReadFloats(std::string_view i_Key, float* io_Values, std::size_t i_Count, JsonRange<float> i_Range = {}) const;
    // An enumeration by name: i_Parse(std::string_view) -> std::optional<E>, i_Name(E) -> text.
    template <class E, class P, class N> bool ReadEnum(std::string_view i_Key, E& io_Value, P&& i_Parse, N&& i_Name) const
    {
        return Field(i_Key).GetEnum(io_Value, i_Parse, i_Name);
    }

    // A field the record means nothing without: a non-empty string. Absent, empty or bad
    // gives one line ending in i_Consequence ("the restaurant is skipped") and false.
    bool Require(std::string_view i_Key, std::string& o_Value, std::string_view i_Consequence) const;
    template <class E, class P> bool RequireEnum(std::string_view i_Key, E& o_Value, P&& i_Parse, std::string_view i_Consequence) const
    {
        if (!Has(i_Key)) {
            ReportField(i_Key, "missing", i_Consequence);
            return false;
        }
        return Field(i_Key).RequireEnum(o_Value, i_Parse, i_Consequence);
    }
    // The same for this value itself.
    bool Require(std::string& o_Value, std::string_view i_Consequence) const;
    template <class E, class P> bool RequireEnum(E& o_Value, P&& i_Parse, std::string_view i_Consequence) const
    {
        std::string name;
        if (!Require(name, i_Consequence)) return false;
        if (const std::optional<E> parsed = i_Parse(std::string_view(name))) {
            o_Value = *parsed;
            return true;
        }
        Report(UnknownName(name), i_Consequence);
        return false;
    }

    // --- this value itself (array elements, or a field from Field()) --------------------
    bool Get(int& io_Value, JsonRange<int> i_Range = {}) const;
    bool Get(float& io_Value, JsonRange<float> i_Range = {}) const;
    bool Get(bool& io_Value) const;
    bool Get(std::string& io_Value, std::size_t i_MaxLength = 0) const;
    bool GetFloats(float* io_Values, std::size_t i_Count, JsonRange<float> i_Range = {}) const;
    template <class E, class P, class N> bool GetEnum(E& io_Value, P&& i_Parse, N&& i_Name) const
    {
        if (!m_Node) return false;
        const std::string keeping = "keeping " + Quote(std::string_view(i_Name(io_Value)));
        std::string name;
        if (!GetString(name, 0, keeping)) return false;
        if (const std::optional<E> parsed = i_Parse(std::string_view(name))) {
            io_Value = *parsed;
            return true;
        }
        Report(UnknownName(name), keeping);
        return false;
    }

    // --- structure ----------------------------------------------------------------------
    // The field as a view: missing when absent, with no line.
    JsonValue Field(std::string_view i_Key) const;
    // The field when it is an object; absent gives a missing view, anything else a line too.
    JsonValue Object(std::string_view i_Key) const;
    // The field's elements when it is an array, cut at i_Cap (0: the document's limit) with
    // one line; absent gives none, anything else a line too.
    std::vector<JsonValue> Array(std::string_view i_Key, std::size_t i_Cap = 0) const;
    // This value's elements, as Array() does for a field.
    std::vector<JsonValue> Elements(std::size_t i_Cap = 0) const;
    // The keys of this object, in file order.
    std::vector<std::string> Keys() const;

    // Logs one line about this value ("<file>: <path>: <i_What>; <i_Consequence>") and
    // counts it as a problem of the document. For checks only the loader can make.
    void Report(std::string_view i_What, std::string_view i_Consequence) const;
    // The same about a field of this object, present or not.
    void ReportField(std::string_view i_Key, std::string_view i_What, std::string_view i_Consequence) const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocumentState* i_Doc, const nlohmann::json* i_Node, int i_Depth);

    bool GetString(std::string& io_Value, std::size_t i_MaxLength, std::string_view i_Consequence) const;
    bool CheckDepth() const;
    std::string Shown() const;
    std::string Got() const;
    static std::string Quote(std::string_view i_Text);
    static std::string UnknownName(const std::string& i_Name);
    void Write(const std::string& i_Path, std::string_view i_What, std::string_view i_Consequence) const;

    const JsonDocumentState* m_Doc = nullptr;
    const nlohmann::json* m_Node = nullptr;
    int m_Depth = 0;
};

// A parsed content file. A file that is missing, over the size cap, does not parse or has
// the wrong kind of top level gives an unloaded document and one line: the loader then
// keeps its built-in content.
class JsonDocument {
public:
    // A resource below the assets folder ("data/Pools.json"); lines name its path.
    static JsonDocument Load(std::string_view i_Resource, const JsonLimits& i_Limits = {}, JsonTop i_Top = JsonTop::Object);
    // Text already in memory; i_Source names it in lines.
    static JsonDocument Parse(std::string_view i_Text, std::string_view i_Source, const JsonLimits& i_Limits = {},
                              JsonTop i_Top = JsonTop::Object);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    bool IsLoaded() const;
    // The top level; a missing view when not loaded.
    JsonValue Root() const;
    const std::string& Source() const;
    // Lines logged about this document's fields so far.
    int Problems() const;

private:
    JsonDocument();
    std::unique_ptr<JsonDocumentState> m_State;
};

} // namespace Engine
