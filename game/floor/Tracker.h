// The camera's follow point: it shadows the player's model at a fixed height, and can
// tour to a distant spot and back while the player stands still.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Restaurant::Floor {

class Tracker : public Engine::Component {
  public:
    // Seconds of a tour's way out and of its way back.
    static constexpr float TourOutTime = 2.0f;
    static constexpr float TourBackTime = 1.0f;

    // The current character model's node; set by the player manager.
    Engine::Transform* player = nullptr;
    // Height the point keeps above the floor, world units.
    float hight = 1.0f;
    // Tours to points nearer than this are not made, world units [Limit: >= 0].
    float minDistance = 3.0f;
    bool canFollowPlayer = true;

    // Shows the player a spot: the point moves there in 2 s and back in 1 s while the
    // player cannot move; nothing when the spot is nearer than minDistance.
    void MoveTracker(const glm::vec3& i_Position);
    // Puts the point over the model now.
    void TrackPlayer();
    // Whether a tour is under way.
    bool IsTouring() const { return m_Touring; }

  protected:
    void FixedUpdate() override;

  private:
    glm::vec3 Above(const Engine::Transform& i_Model) const;
    static void StopPlayer(bool i_Stop);

    bool m_Touring = false;
};

} // namespace Restaurant::Floor
