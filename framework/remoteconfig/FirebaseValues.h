// Typed remote values: each lives in the preference store under its own key, with a
// built-in default used until a fetched value has been stored.
#pragma once

#include <string>

namespace BrindleKit {

template <class T> class FirebaseGenericValueType {
public:
    FirebaseGenericValueType(std::string i_Key, T i_Default) : Key(std::move(i_Key)), m_DefaultValue(std::move(i_Default)) {}
    virtual ~FirebaseGenericValueType() = default;

    std::string Key;

    virtual T Value() const = 0;
    virtual void SetValue(const T& i_Value) = 0;

    const T& DefaultValue() const { return m_DefaultValue; }
    // Replaces the built-in default; with i_UpdateValue also stores it as the value.
    void SetToDefaultValue(T i_DefaultValue, bool i_UpdateValue)
    {
        m_DefaultValue = std::move(i_DefaultValue);
        if (i_UpdateValue) SetValue(m_DefaultValue);
    }

protected:
    T m_DefaultValue;
};

class FirebaseBoolValue final : public FirebaseGenericValueType<bool> {
public:
    using FirebaseGenericValueType::FirebaseGenericValueType;
    bool Value() const override;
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

} // namespace BrindleKit
