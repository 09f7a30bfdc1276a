// Internal state of one tween or sequence, shared by the tween system and the handles.
// Not for game code: game code holds TweenHandle / SequenceHandle.
#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine::TweenDetail {

// What a tween drives.
enum class Kind : std::uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    EulerRotation,
    LocalEulerRotation,
    Jump,
    LocalJump,
    Scale,
    PunchScale,
    Fill,
    Alpha,
    Value,
    Sequence,
    Call,
};

enum class Status : std::uint8_t {
    Free,      // slot on the free list
    Alive,     // waiting for its delay, playing or paused
    Completed, // reached its end; released at the next safe point
    Killed,    // stopped early; released at the next safe point
};

// Where a sequence's playhead stands relative to one of its items.
enum class Side : std::uint8_t { Before, Inside, After };

// One tween or callback placed on a sequence's timeline.
struct Item {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    double Start = 0;  // seconds of sequence time (the tween's own delay included)
    double Length = 0; // seconds; 0 for a callback
    std::function<void()> Call; // set for a callback item
    Side Where = Side::Before;
};

struct Record {
    std::uint32_t Self = 0; // own slot index
    std::uint32_t Generation = 1;
    Status State = Status::Free;
    Kind What = Kind::Call;
    TweenUpdate UpdateKind = TweenUpdate::Normal;
    LoopType Loop = LoopType::Restart;
    Ease EaseKind = Ease::OutQuad;
    bool Unscaled = false;
    bool Paused = false;
    bool Started = false;   // start values taken and the start callback run
    bool Busy = false;      // inside its own step: completion requests wait for the step's end
    bool PendingComplete = false;
    bool Relative = false;
    bool HasId = false;
    int Id = 0;
    const void* IdObject = nullptr;
    int Loops = 1;       // -1 infinite, else >= 1
    int Count = 1;       // jump arcs, punch vibrato or value components
    float Param = 0;     // jump height or punch elasticity
    float Duration = 0;  // seconds per loop; for a sequence, its computed length
    float Delay = 0;     // seconds
    double DelayLeft = 0;
    double Position = 0; // seconds into the loops (after the delay)
    double SeqTime = 0;  // a sequence's playhead within the current loop
    double LastStart = 0; // where the last appended or inserted item starts (for Join)
    std::int64_t Parent = -1; // index of the owning sequence, -1 at the top level

    void* Target = nullptr;          // Transform, IFillTarget or IAlphaTarget, by Kind
    const void* TargetKey = nullptr; // the Transform or Component as the caller named it
    std::shared_ptr<const LifeToken> TargetLife;
    std::shared_ptr<const LifeToken> Link;

    glm::vec4 From{0.0f};
    glm::vec4 To{0.0f};
    glm::quat FromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat ToRotation{1.0f, 0.0f, 0.0f, 0.0f};

    std::function<float(float)> Curve;
    std::function<glm::vec4()> Get;
    std::function<void(const glm::vec4&)> Set;
    std::function<void()> Action; // a delayed call's function
    std::function<void()> StartCall;
    std::function<void()> UpdateCall;
    std::function<void()> CompleteCall;
    std::function<void()> KillCall;

    std::vector<Item> Items; // a sequence's timeline, by start time

    bool LinksAlive() const { return (!TargetLife || TargetLife->Alive) && (!Link || Link->Alive); }
    bool IsSequence() const { return What == Kind::Sequence; }
};

} // namespace Engine::TweenDetail
