// Shows a video player's picture in a UI image: the image follows the player's runtime
// sprite, which the player makes at its first frame and may replace later.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class Image;
class VideoPlayer;
} // namespace Engine

namespace ZEP {

class SetNativeVideo : public Engine::Component {
public:
    Engine::Image* rawImage = nullptr;
    Engine::VideoPlayer* videoplayer = nullptr;

protected:
    // Asks a player that has a video and is not prepared to prepare it.
    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace ZEP
