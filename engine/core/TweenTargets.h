// What tweens can animate besides transforms: implemented by UI elements.
#pragma once

namespace Engine {

// Something with a fill amount in [0, 1], such as an image's radial or horizontal fill.
class IFillTarget {
public:
    virtual ~IFillTarget() = default;
    virtual float FillAmount() const = 0;
    virtual void SetFillAmount(float i_Amount) = 0;
};

// Something with an opacity in [0, 1].
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float i_Alpha) = 0;
};

} // namespace Engine
