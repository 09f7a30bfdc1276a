// Typed remote values: each lives in the preference store under its own key, with a
// built-in default used until a fetched value has been stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace BrindleKit {

// A value as the defaults map holds it: the boxed form of one typed value.
using FirebaseBoxedValue = std::variant<bool, int, float, std::string>;

// The text of a boxed value: "True"/"False", decimal numbers, the text itself.
std::string ToText(const FirebaseBoxedValue& i_Value);

// The untyped face of a typed value, so the remote config object can walk all fifteen.
class IFirebaseValue {
public:
    virtual ~IFirebaseValue() = default;
    // Both the remote key and the preference-store key.
    virtual const std::string& GetKey() const = 0;
    // The value in force, boxed.
    virtual FirebaseBoxedValue Boxed() const = 0;
    // Whether a value is stored under the key (a fetched one, or one written by code).
    virtual bool HasStoredValue() const = 0;
    // Forgets the stored value: the built-in default is in force again.
    virtual void DeleteStoredValue() = 0;
};

template <class T> class FirebaseGenericValueType : public IFirebaseValue {
public:
    FirebaseGenericValueType(std::string i_Key, T i_Default) : Key(std::move(i_Key)), m_DefaultValue(std::move(i_Default)) {}

    std::string Key;

    // The stored value under Key; the built-in default when none is stored.
    virtual T Value() const = 0;
    // Stores the value under Key.
    virtual void SetValue(const T& i_Value) = 0;

    const T& DefaultValue() const { return m_DefaultValue; }
    // Replaces the built-in default; with i_UpdateValue also stores it as the value.
    void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue)
    {
        m_DefaultValue = std::move(i_DefaultValue);
        if (i_UpdateValue) SetValue(m_DefaultValue);
    }

    const std::string& GetKey() const override { return Key; }
    FirebaseBoxedValue Boxed() const override { return FirebaseBoxedValue(Value()); }
    bool HasStoredValue() const override;
    void DeleteStoredValue() override;

protected:
    T m_DefaultValue;
};

// Instantiated once, in FirebaseValues.cpp, beside the store reads.
extern template class FirebaseGenericValueType<bool>;
extern template class FirebaseGenericValueType<int>;
extern template class FirebaseGenericValueType<float>;
extern template class FirebaseGenericValueType<std::string>;

class FirebaseBoolValue final : public FirebaseGenericValueType<bool> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    // The stored integer is 1; absent: the default (stored as 1 or 0).
    bool Value() const override;
    // Stores 1 or 0.
    void SetValue(const bool& i_Value) override;
};

class FirebaseIntValue final : public FirebaseGenericValueType<int> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    int Value() const override;
    void SetValue(const int& i_Value) override;
};

class FirebaseFloatValue final : public FirebaseGenericValueType<float> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    float Value() const override;
    void SetValue(const float& i_Value) override;
};

class FirebaseStringValue final : public FirebaseGenericValueType<std::string> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    std::string Value() const override;
    void SetValue(const std::string& i_Value) override;
};

// The remote service's text read as a decimal 32-bit integer (surrounding blanks and one
// sign allowed); nothing for anything else ("abc", "1.5", "99999999999", "").
std::optional<int> ParseRemoteInt(std::string_view i_Text);
// The remote service's text read as a boolean, as Firebase reads one: "1", "true", "t",
// "yes", "y", "on" and "0", "false", "f", "no", "n", "off", any case; nothing for anything
// else, the empty text included (a blank value switches nothing).
std::optional<bool> ParseRemoteBool(std::string_view i_Text);

} // namespace BrindleKit
