// Scene object: activation and component attachment go through the scene.
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace Engine {

// Turns changes of active flag, parent or component list into calls on the scene, which sets
// m_ActiveInHierarchy and runs the hooks. The code here only decides when such a call is due.
GameObject::GameObject(Scene& i_Scene, std::string i_Name)
    : m_Scene(&i_Scene), m_Name(std::move(i_Name)), m_Transform(*this), m_Life(std::make_shared<LifeToken>())
{
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool i_Active)
{
    if (m_ActiveSelf == i_Active || IsDestroyed()) return;
    m_ActiveSelf = i_Active;
    const Transform* parent = m_Transform.Parent();
    const bool parentActive = !parent || parent->GetGameObject().ActiveInHierarchy();
    // Under an inactive parent only the flag is stored; it counts once the ancestors become
    // active.
    if (!parentActive) return;
    if (i_Active) m_Scene->Activate(*this);
    else m_Scene->Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> i_Component)
{
    Component& c = *i_Component;
    // Must come before AwakeAndEnable, which reads the object through this pointer.
    c.m_GameObject = this;
    m_Components.push_back(std::move(i_Component));
    m_Scene->Register(c);
    if (m_ActiveInHierarchy) m_Scene->AwakeAndEnable(c);
}

void GameObject::OnParentChanged()
{
    const Transform* parent = m_Transform.Parent();
    const bool shouldBeActive = m_ActiveSelf && (!parent || parent->GetGameObject().ActiveInHierarchy());
    if (shouldBeActive == m_ActiveInHierarchy) return;
    if (shouldBeActive) m_Scene->Activate(*this);
    else m_Scene->Deactivate(*this);
}

} // namespace Engine
