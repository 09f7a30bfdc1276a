// Silences the scene's playing sounds while a full-screen ad shows.
#pragma once

namespace Engine {
class Scene;
}

namespace BrindleKit {

// Mutes every source of the current scene that plays and is not muted, remembering them
// (instead of any earlier collection). Main thread.
void MuteAllAudioSources();
// Unmutes each remembered source that still exists. Main thread.
void UnMuteAllAudioSources();

} // namespace BrindleKit
