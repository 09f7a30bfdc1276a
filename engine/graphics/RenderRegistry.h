// The scene's lists of enabled render components, kept by their enable and disable hooks.
//
// The renderer and the views read these lists instead of searching the scene every frame,
// so a frame costs nothing for objects that draw nothing.
#pragma once

#include "engine/core/Scene.h"

#include <cstddef>
#include <vector>

namespace Engine {

class MeshRenderer;
class WorldLabel;
class Camera;
class Light;

class RenderRegistry final : public SceneSystem {
  public:
    explicit RenderRegistry(Scene& i_Scene) : m_Scene(&i_Scene) {}

    // The registry of a scene, made on first use.
    static RenderRegistry& Of(Scene& i_Scene) { return i_Scene.System<RenderRegistry>(); }

    // Enabled components on active objects; renderers and labels in no fixed order,
    // cameras and lights in the order they were enabled.
    const std::vector<MeshRenderer*>& Renderers() const { return m_Renderers; }
    const std::vector<WorldLabel*>& Labels() const { return m_Labels; }
    const std::vector<Camera*>& Cameras() const { return m_Cameras; }
    const std::vector<Light*>& Lights() const { return m_Lights; }

    // The camera flagged main, else the first enabled camera; null when there is none.
    Camera* MainCamera() const;
    // The first enabled light; null when there is none (the renderer then uses defaults).
    Light* MainLight() const { return m_Lights.empty() ? nullptr : m_Lights.front(); }

    Scene& GetScene() const { return *m_Scene; }
    void Clear() override;

  private:
    friend class MeshRenderer;
    friend class WorldLabel;
    friend class Camera;
    friend class Light;

    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

    // Swap-remove lists: each member remembers its slot.
    template <class T> static void AddSlotted(std::vector<T*>& o_List, T& i_Item, std::size_t& o_Slot)
    {
        if (o_Slot != NoSlot) return;
        o_Slot = o_List.size();
        o_List.push_back(&i_Item);
    }
    template <class T> static void RemoveSlotted(std::vector<T*>& o_List, T& i_Item, std::size_t& o_Slot)
    {
        if (o_Slot < o_List.size() && o_List[o_Slot] == &i_Item) {
            T* last = o_List.back();
            o_List[o_Slot] = last;
            last->m_RegistrySlot = o_Slot;
            o_List.pop_back();
        }
        o_Slot = NoSlot;
    }
    template <class T> static void AddOrdered(std::vector<T*>& o_List, T& i_Item)
    {
        for (T* t : o_List)
            if (t == &i_Item) return;
        o_List.push_back(&i_Item);
    }
    template <class T> static void RemoveOrdered(std::vector<T*>& o_List, T& i_Item)
    {
        for (std::size_t i = 0; i < o_List.size(); ++i)
            if (o_List[i] == &i_Item) {
                o_List.erase(o_List.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    Scene* m_Scene;
    std::vector<MeshRenderer*> m_Renderers;
    std::vector<WorldLabel*> m_Labels;
    std::vector<Camera*> m_Cameras;
    std::vector<Light*> m_Lights;
};

} // namespace Engine
