// A video player's picture in an image.
#include "crosspromo/SetNativeVideo.h"

#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

namespace ZEP {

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
