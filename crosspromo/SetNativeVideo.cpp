// A video player's picture in an image.
#include "crosspromo/SetNativeVideo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace ZEP {

SetNativeVideo& SetNativeVideo::Attach(Engine::Image& i_Image, Engine::VideoPlayer& i_Player)
{
    SetNativeVideo& show = i_Image.GetGameObject().AddComponent<SetNativeVideo>();
    show.rawImage = &i_Image;
    show.videoplayer = &i_Player;
    return show;
}

void ShowScreen(Engine::CanvasGroup* i_Group, bool i_Visible)
{
    if (!i_Group) return;
    i_Group->SetAlpha(i_Visible ? 1.0f : 0.0f);
    i_Group->SetInteractable(i_Visible);
    i_Group->SetBlocksRaycasts(i_Visible);
}

void SetNativeVideo::OnEnable()
{
    if (videoplayer && !videoplayer->url.empty() && !videoplayer->IsPrepared()) videoplayer->Prepare();
}

void SetNativeVideo::LateUpdate()
{
    if (!rawImage || !videoplayer) return;
    // An empty key draws nothing: no picture before the first frame or after a release.
    if (rawImage->Sprite() != videoplayer->TextureKey()) rawImage->SetSprite(videoplayer->TextureKey());
}

} // namespace ZEP
