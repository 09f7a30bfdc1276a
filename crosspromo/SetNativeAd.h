// The native video creative: a small box inside a game screen that plays one promoted
// game's video with its title and an install button, asked for each time the box
// becomes active.
#pragma once

#include "crosspromo/StreamedVideo.h"
#include "crosspromo/ZEP_Types.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>
#include <string_view>

class ZEP_Ads;

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
class VideoPlayer;
} // namespace Engine

namespace BrindleKit {

class SetNativeAd : public Engine::Component {
public:
    static constexpr const char* LayoutResource = "ui/native_ad.json";
    // Seconds (real time) from prepared to playing.
    static constexpr float ShowDelay = 0.5f;

    std::string screenName;
    Engine::Handle<ZEP_Ads> zep_Ads;
    std::optional<ZEP::Ad_Details_Loaded> ad_;
    Engine::VideoPlayer* videoPlayer = nullptr;
    Engine::Text* productLable = nullptr;
    // The box's visible part; hidden until a video plays.
    Engine::GameObject* adHolder = nullptr;
    Engine::Image* viewScreen = nullptr;
    Engine::Button* installButton = nullptr;
    std::string productLink;

    // Install button: attribution click (its answer opens the store), the event, the box
    // hidden and the next creative asked for.
    void OpenLink();
    // The catalogue's answer: the video is fetched, prepared and played in the box.
    void OnAdCached_(ZEP::Ad_Details_Loaded i_Ad);

    // A native box from its layout under i_Parent; null with a log line when refused.
    static SetNativeAd* Build(Engine::Transform& i_Parent, std::string_view i_Resource = LayoutResource);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Request();
    Engine::Routine ShowRoutine();

    ZEP::StreamedVideo m_Stream{"VideoNative"};
    bool m_Started = false;
};

} // namespace BrindleKit
