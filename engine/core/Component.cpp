// Component basics; the hooks themselves are driven by the scene.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

// Forwards a component's routines and delayed calls to the scheduler of its object's scene, naming
// itself as owner when it starts them so that they can be stopped together. Enabling changes a
// flag and, when the object is ready for it, has the scene run the matching hook. The component
// must be attached to an object first, since the scene is reached through m_GameObject; SetEnabled
// alone tests it for null.
Component::Component() : m_Life(std::make_shared<LifeToken>()) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_GameObject->GetTransform(); }

Scene& Component::GetScene() const { return m_GameObject->GetScene(); }

void Component::SetEnabled(bool i_Enabled)
{
    // Setting the same value again returns here, so it cannot repeat a hook.
    if (m_Enabled == i_Enabled) return;
    m_Enabled = i_Enabled;
    // The flag is already stored, so on an inactive or not yet awake object just the flag changes.
    if (!m_GameObject || !m_GameObject->ActiveInHierarchy() || !m_Awoken || m_DestroyQueued) return;
    if (i_Enabled) GetScene().EnableHook(*this);
    else GetScene().DisableHook(*this);
}

RoutineId Component::StartRoutine(Routine i_Routine)
{
    if (!m_GameObject->ActiveInHierarchy() || IsDestroyed()) {
        Log::Warning("routine not started: object '{}' is inactive", m_GameObject->Name());
        return 0;
    }
    return GetScene().GetScheduler().StartRoutine(*this, std::move(i_Routine));
}

void Component::StopRoutine(RoutineId i_Id) { GetScene().GetScheduler().StopRoutine(i_Id); }

void Component::StopAllRoutines() { GetScene().GetScheduler().StopRoutines(*this); }

void Component::Invoke(std::string_view i_Name, float i_Delay, std::function<void()> i_Call)
{
    if (IsDestroyed()) return;
    // Passes rate 0 for a single call, a value InvokeRepeating refuses.
    GetScene().GetScheduler().Invoke(*this, i_Name, i_Delay, 0.0f, std::move(i_Call));
}

void Component::InvokeRepeating(std::string_view i_Name, float i_Delay, float i_Rate, std::function<void()> i_Call)
{
    if (IsDestroyed()) return;
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(i_Rate > 0.0f)) {
        Log::Warning("repeating call '{}' on '{}' refused: rate {} is not positive", i_Name, m_GameObject->Name(), i_Rate);
        return;
    }
    GetScene().GetScheduler().Invoke(*this, i_Name, i_Delay, i_Rate, std::move(i_Call));
}

void Component::CancelInvoke(std::string_view i_Name) { GetScene().GetScheduler().CancelInvoke(*this, i_Name); }

void Component::CancelInvoke() { GetScene().GetScheduler().CancelInvokes(*this); }

bool Component::IsInvoking(std::string_view i_Name) const { return GetScene().GetScheduler().IsInvoking(*this, i_Name); }

} // namespace Engine
