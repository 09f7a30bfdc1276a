// A scene object: name, tag, active flag, transform and components.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

// Holds one object's state and answers lookups over its components and the transform tree. The
// Scene does the lifecycle work and, as a friend, writes the private flags; SetActive and
// AddComponent end in calls to it. Lookups skip components queued for destruction. Death is marked
// in the shared LifeToken, which IsDestroyed and the handles read.
class Scene;

namespace Detail {
// The component as a T, or null: what dynamic_cast answers, remembered per dynamic type
// (a few per T), since the cast walks the type hierarchy comparing names each time.
// Interfaces and virtual bases, which a plain downcast cannot reach, keep the cast.
template <class T> T* ComponentAs(Component* i_Component)
{
    if constexpr (requires { static_cast<T*>(i_Component); }) {
        struct Known {
            const std::type_info* Type;
            bool IsT;
        };
        // Trivially destructible: a lookup made while objects with static storage are
        // torn down, after this thread's thread-locals, still finds it intact.
        struct KnownTypes {
            std::array<Known, 32> Entries;
            std::size_t Count = 0;
        };
        static_assert(std::is_trivially_destructible_v<KnownTypes>);
        thread_local KnownTypes s_Known;
        const std::type_info* type = &typeid(*i_Component);
        for (std::size_t i = 0; i < s_Known.Count; ++i)
            if (s_Known.Entries[i].Type == type) return s_Known.Entries[i].IsT ? static_cast<T*>(i_Component) : nullptr;
        T* t = dynamic_cast<T*>(i_Component);
        if (s_Known.Count < s_Known.Entries.size()) s_Known.Entries[s_Known.Count++] = {type, t != nullptr};
        return t;
    } else {
        return dynamic_cast<T*>(i_Component);
    }
}
} // namespace Detail

class GameObject {
public:
    GameObject(Scene& i_Scene, std::string i_Name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string i_Tag) { m_Tag = std::move(i_Tag); }
    bool CompareTag(std::string_view i_Tag) const { return m_Tag == i_Tag; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return *m_Scene; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activation propagates to the children: enable hooks (and first-time Awake) run on
    // activation, disable hooks on deactivation, and routines stop.
    void SetActive(bool i_Active);

    bool IsDestroyed() const { return !m_Life->Alive; }
    bool IsDestroyQueued() const { return m_DestroyQueued; }
    Handle<GameObject> GetHandle() { return Handle<GameObject>(this, m_Life); }
    const std::shared_ptr<LifeToken>& Life() const { return m_Life; }

    // Kept alive when another named scene is loaded; only roots can be.
    bool IsPersistent() const { return m_Persistent; }
    void SetPersistent(bool i_Persistent) { m_Persistent = i_Persistent; }

    template <class T, class... A> T& AddComponent(A&&... i_Args)
    {
        auto component = std::make_unique<T>(std::forward<A>(i_Args)...);
        // Taken before the move, because Attach takes over ownership. On an active object Awake
        // and OnEnable may already have run when this returns; during a scene build they wait.
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T> T* GetComponent() const
    {
        for (const auto& c : m_Components) {
            Component* component = c.get();
            if (component->m_DestroyQueued) continue;
            // Most lookups name the component's own class: one comparison of type records
            // answers those without the hierarchy walk (and name compares) of a cast.
            if (&typeid(*component) == &typeid(T)) return static_cast<T*>(component);
            if (auto* t = Detail::ComponentAs<T>(component)) return t;
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (auto* t = Detail::ComponentAs<T>(c.get()); t && !c->m_DestroyQueued) out.push_back(t);
        return out;
    }

    // This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool i_IncludeInactive = false) const
    {
        // Tested at each level, so an inactive object hides its whole subtree: with an inactive B
        // between A and C, a search from A stops at B.
        if (!i_IncludeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform.Children())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(i_IncludeInactive)) return t;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool i_IncludeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren(out, i_IncludeInactive);
        return out;
    }

    // Starts at this object itself and climbs to the root, whether the objects are active or not.
    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* t = &m_Transform; t; t = t->Parent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Scene;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& o_Out, bool i_IncludeInactive) const
    {
        if (!i_IncludeInactive && !m_ActiveInHierarchy) return;
        for (const auto& c : m_Components)
            if (auto* t = Detail::ComponentAs<T>(c.get()); t && !c->m_DestroyQueued) o_Out.push_back(t);
        for (Transform* child : m_Transform.Children())
            child->GetGameObject().CollectInChildren(o_Out, i_IncludeInactive);
    }

    void Attach(std::unique_ptr<Component> i_Component);
    void OnParentChanged();

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::shared_ptr<LifeToken> m_Life;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyQueued = false;
    // Creation order in the scene, which keeps its objects in that order.
    std::uint64_t m_Serial = 0;
    bool m_Persistent = false;
};

// Defined here because it needs the complete GameObject. It cannot be used in a component's
// constructor, which runs before Attach sets m_GameObject.
template <class T> T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }

} // namespace Engine
