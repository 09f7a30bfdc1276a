// Scene singletons and settings assets: one instance per type, found or made on demand.
#pragma once

#include "framework/core/TypeName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace BrindleKit {

// An engine component with an empty creation hook; the only base of Singleton.
template <class T> class SingletonBase : public Engine::Component {
protected:
    void Awake() override {}
};

class ISingelton {
public:
    virtual ~ISingelton() = default;
    virtual bool IsSingletonLogsEnabled() const = 0;
    virtual void SetIsSingletonLogsEnabled(bool i_Enabled) = 0;
};

template <class T> class Singleton : public SingletonBase<Singleton<T>>, public ISingelton {
public:
    // Kept across scene loads (moved to the root) when set before creation.
    bool DontDestroyLoad = false;

    // The registered instance; else the first active one in the scene; else a new object
    // "[Singleton] <full type name>" carrying a new T.
    static T* Instance()
    {
        if (T* registered = s_Instance.Get()) return registered;
        Engine::Scene& scene = Engine::Scene::Current();
        if (T* found = scene.FindObjectOfType<T>()) {
            Register(*found);
            return found;
        }
        Engine::GameObject& obj = scene.CreateObject("[Singleton] " + FullTypeName(typeid(T)));
        T& made = obj.template AddComponent<T>();
        if (!s_Instance.Get()) Register(made); // inside a build scope the creation hook waits
        return &made;
    }

    // The registered instance without searching or creating; null when there is none.
    static T* Existing() { return s_Instance.Get(); }

    static bool IsInstanceNull() { return s_Instance.Get() == nullptr; }

    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    void SetIsSingletonLogsEnabled(bool i_Enabled) override { m_IsSingletonLogsEnabled = i_Enabled; }

    bool IsDestroyedDuplicate() const { return m_IsDestroyed; }

protected:
    // Registers the first instance; a later one destroys its whole object and stops.
    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (!s_Instance.Get()) {
            Register(*self);
        } else if (s_Instance.Get() != self) {
            m_IsDestroyed = true;
            this->GetScene().Destroy(this->GetGameObject());
            return;
        }
        if (DontDestroyLoad) {
            this->GetTransform().SetParent(nullptr, true);
            this->GetGameObject().SetPersistent(true);
        }
        OnAwakeEvent();
    }

    // Runs once, on the instance that wins.
    virtual void OnAwakeEvent() {}
    void Start() override {}
    void OnDisable() override {}
    void OnDestroy() override {}

private:
    static void Register(T& i_Instance) { s_Instance = i_Instance.template GetHandle<T>(); }

    bool m_IsSingletonLogsEnabled = false;
    std::string emptyTitle;
    bool m_IsDestroyed = false;

    // A checked handle: it reads as empty once the instance is destroyed, so a torn-down
    // world leaves no dangling instance behind.
    static inline Engine::Handle<T> s_Instance;
};

// Base of the configuration assets: data loaded from the build's assets on first use.
// A scene's teardown drops the loaded (or replaced) asset, so the next world loads it
// afresh and no adjustment leaks from one world into the next.
template <class T> class SingletonSettingsAsset {
public:
    virtual ~SingletonSettingsAsset() = default;

    // The loaded asset; loaded from the assets folder on first use (T::Load()).
    static T* Instance()
    {
        Hook();
        if (!s_Instance) s_Instance = T::Load();
        return s_Instance.get();
    }
    // Replaces the loaded asset (tests, reloads); null drops it so the next use reloads.
    static void SetInstance(std::unique_ptr<T> i_Asset)
    {
        Hook();
        s_Instance = std::move(i_Asset);
    }

private:
    static void Hook()
    {
        static const bool s_Hooked = [] {
            Engine::Scene::AddResetHook([] { s_Instance.reset(); });
            return true;
        }();
        (void)s_Hooked;
    }

    static inline std::unique_ptr<T> s_Instance;
};

} // namespace BrindleKit
