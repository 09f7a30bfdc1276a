// Shows a video player's picture in a UI image: the image follows the player's runtime
// sprite, which the player makes at its first frame and may replace later.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class CanvasGroup;
class Image;
class VideoPlayer;
} // namespace Engine

namespace ZEP {

class SetNativeVideo : public Engine::Component {
public:
    Engine::Image* rawImage = nullptr;
    Engine::VideoPlayer* videoplayer = nullptr;

    // One on i_Image's object, showing i_Player's picture there.
    static SetNativeVideo& Attach(Engine::Image& i_Image, Engine::VideoPlayer& i_Player);

protected:
    // Asks a player that has a video and is not prepared to prepare it.
    void OnEnable() override;
    void LateUpdate() override;
};

// A creative screen's group shown (visible, interactive, hit-testable) or hidden; nothing without one.
void ShowScreen(Engine::CanvasGroup* i_Group, bool i_Visible);

} // namespace ZEP
