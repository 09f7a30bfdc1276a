// Game code attached to an animator state: told when the state is entered, stepped and left.
#pragma once

#include <string_view>

namespace Engine {

class Animator;

// A snapshot of the state a behaviour is told about.
struct AnimatorStateInfo {
    int Index = -1;           // state index in the controller, -1 when there is none
    std::string_view Name;    // valid while the animator keeps its controller
    float NormalizedTime = 0; // whole loops plus the fraction of the current one
    float Length = 0;         // clip length, seconds
    bool Loop = false;
};

// Registered on an Animator per state name (Animator::AddBehaviour). Any of the hooks may
// change the animator (set parameters, Play another state); a Play from OnStateEnter of
// the state it enters recurses, and the animator stops such a chain after a few levels.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    // Once per entry: by a transition, by Play, and on the first step after the animator
    // starts (or restarts, after its object was deactivated) in its default state.
    virtual void OnStateEnter(Animator& /*i_Animator*/, const AnimatorStateInfo& /*i_State*/) {}
    // Every step the state is current, after its time has advanced.
    virtual void OnStateUpdate(Animator& /*i_Animator*/, const AnimatorStateInfo& /*i_State*/) {}
    // Once, when a transition or Play leaves the state.
    virtual void OnStateExit(Animator& /*i_Animator*/, const AnimatorStateInfo& /*i_State*/) {}
};

} // namespace Engine
