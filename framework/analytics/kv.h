// One typed analytics parameter: a key with exactly one of a text, a 64-bit integer or a
// double value.
#pragma once

#include <cstdint>
#include <string>

namespace BrindleKit {

struct kv {
    std::string key;
    bool IsString = false;
    std::string valueString;
    bool IsLong = false;
    std::int64_t valueLong = 0;
    bool IsDouble = false;
    double valueDouble = 0.0;

    kv() = default;
    // Builders: text; integers (stored as long); float and double (stored as double);
    // bool (stored as the text "True" or "False").
    kv(std::string i_Key, std::string i_Value);
    kv(std::string i_Key, const char* i_Value);
    kv(std::string i_Key, int i_Value);
    kv(std::string i_Key, std::int64_t i_Value);
    kv(std::string i_Key, float i_Value);
    kv(std::string i_Key, double i_Value);
    kv(std::string i_Key, bool i_Value);

    // No kind set, empty text, both numbers 0.
    void ClearValues();
    // Each clears first, so exactly one kind is set.
    void SetValueString(std::string i_Value);
    void SetValueLong(std::int64_t i_Value);
    void SetValueDouble(double i_Value);

    bool operator==(const kv&) const = default;
};

} // namespace BrindleKit
