// The typed analytics parameter.
#include "framework/analytics/kv.h"

namespace BrindleKit {

// Builds a parameter by moving the key in and passing the value to one of three setters, which
// clear the old value before storing the new one.
kv::kv(std::string i_Key, std::string i_Value) : key(std::move(i_Key)) { SetValueString(std::move(i_Value)); }
// Without this overload a string literal would convert to bool and be stored as "True". A null
// pointer becomes empty text.
kv::kv(std::string i_Key, const char* i_Value) : key(std::move(i_Key)) { SetValueString(i_Value ? i_Value : ""); }
kv::kv(std::string i_Key, int i_Value) : key(std::move(i_Key)) { SetValueLong(i_Value); }
kv::kv(std::string i_Key, std::int64_t i_Value) : key(std::move(i_Key)) { SetValueLong(i_Value); }
// Widening keeps the float's rounding, so 0.1f doesn't compare equal to a parameter built from the
// double 0.1.
kv::kv(std::string i_Key, float i_Value) : key(std::move(i_Key)) { SetValueDouble(static_cast<double>(i_Value)); }
kv::kv(std::string i_Key, double i_Value) : key(std::move(i_Key)) { SetValueDouble(i_Value); }
kv::kv(std::string i_Key, bool i_Value) : key(std::move(i_Key)) { SetValueString(i_Value ? "True" : "False"); }

// Equality compares every field, so a leftover number in an unused field would make two equal
// parameters differ.
void kv::ClearValues()
{
    IsString = IsLong = IsDouble = false;
    valueString.clear();
    valueLong = 0;
    valueDouble = 0.0;
}

// Taken by value, so passing this object's own valueString still works: the argument no longer
// depends on the field when it is cleared.
void kv::SetValueString(std::string i_Value)
{
    ClearValues();
    IsString = true;
    valueString = std::move(i_Value);
}

void kv::SetValueLong(std::int64_t i_Value)
{
    ClearValues();
    IsLong = true;
    valueLong = i_Value;
}

void kv::SetValueDouble(double i_Value)
{
    ClearValues();
    IsDouble = true;
    valueDouble = i_Value;
}

} // namespace BrindleKit
