// Image toggle: shows one of its two images.
#include "framework/ui/ImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace BrindleKit::UI {

void ImageToggle::Set(bool i_State)
{
    m_State = i_State;
    if (OffImage) OffImage->GetGameObject().SetActive(!i_State);
    if (OnImage) OnImage->GetGameObject().SetActive(i_State);
}

} // namespace BrindleKit::UI
