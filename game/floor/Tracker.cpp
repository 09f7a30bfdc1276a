// The camera's follow point and its camera tours.
#include "game/floor/Tracker.h"

#include "game/floor/CharacterInput.h"
#include "game/floor/FloorHub.h"
#include "game/floor/PlayerReff.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

#include <glm/geometric.hpp>

namespace Restaurant::Floor {

// Takes x and z from the model but y from hight, so the follow point stays level when the model
// rises or sinks.
glm::vec3 Tracker::Above(const Engine::Transform& i_Model) const
{
    const glm::vec3 at = i_Model.Position();
    return {at.x, hight, at.z};
}

void Tracker::FixedUpdate()
{
    if (canFollowPlayer) TrackPlayer();
}

void Tracker::TrackPlayer()
{
    if (player) GetTransform().SetPosition(Above(*player));
}

void Tracker::StopPlayer(bool i_Stop)
{
    if (!Engine::Scene::HasCurrent()) return;
    if (PlayerReff* reff = FloorHub::Of(Engine::Scene::Current()).Player(); reff && reff->input)
        reff->input->SetStopMovement(i_Stop);
}

void Tracker::MoveTracker(const glm::vec3& i_Position)
{
    Engine::Transform& self = GetTransform();
    // A target this close starts no tour, and the player is never stopped for it.
    if (glm::distance(i_Position, self.Position()) < minDistance) return;
    // Must be off before the tween runs, or FixedUpdate would pull the tracker back to the player
    // at each step.
    canFollowPlayer = false;
    m_Touring = true;
    StopPlayer(true);
    // The player is frozen for the whole tour, so the way back can be fixed now.
    const glm::vec3 back = player ? Above(*player) : self.Position();
    // Out, back, then release. The way back ends above the stopped player, so following resumes
    // without a jump.
    Engine::Tween::Sequence(*this)
        .Append(Engine::Tween::Move(self, i_Position, TourOutTime))
        .Append(Engine::Tween::Move(self, back, TourBackTime))
        .OnComplete([this] {
            canFollowPlayer = true;
            m_Touring = false;
            StopPlayer(false);
        });
}

} // namespace Restaurant::Floor
