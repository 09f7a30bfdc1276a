// Draws one mesh (a primitive or a registered composite) at its object's transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/MeshLibrary.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <string_view>

namespace Engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind i_Kind, const Color& i_Color = Color::White());
    // A mesh by library name; an unknown name logs and keeps the box.
    explicit MeshRenderer(std::string_view i_MeshName, const Color& i_Color = Color::White());

    MeshId Mesh() const { return m_Mesh; }
    void SetMesh(MeshKind i_Kind) { m_Mesh = MeshLibrary::Id(i_Kind); }
    // False (mesh unchanged, with a log line) when the library has no mesh of that name.
    bool SetMesh(std::string_view i_MeshName);

    // Multiplies the mesh's vertex colours. An opacity below 1 draws it blended, after
    // the opaque objects.
    const Color& BaseColor() const { return m_Color; }
    void SetBaseColor(const Color& i_Color) { m_Color = i_Color; }

    // Unlit: drawn in its base colour, untouched by light and shade (signs, glowing items).
    bool Unlit() const { return m_Unlit; }
    void SetUnlit(bool i_Unlit) { m_Unlit = i_Unlit; }

    // Hidden renderers keep their place in the scene but draw nothing.
    bool Visible() const { return m_Visible; }
    void SetVisible(bool i_Visible) { m_Visible = i_Visible; }

    // A soft dark blob on the floor under the mesh.
    bool CastShadow() const { return m_CastShadow; }
    void SetCastShadow(bool i_Cast) { m_CastShadow = i_Cast; }
    // Blob radius in world units; 0 takes it from the mesh's width [Limit: >= 0].
    float ShadowRadius() const { return m_ShadowRadius; }
    void SetShadowRadius(float i_Radius) { m_ShadowRadius = i_Radius < 0 ? 0 : i_Radius; }

    // The mesh's placement relative to the object: offset in the object's local units,
    // rotation in Euler degrees, then scale.
    const glm::vec3& LocalOffset() const { return m_Offset; }
    void SetLocalOffset(const glm::vec3& i_Offset) { m_Offset = i_Offset; }
    const glm::vec3& LocalEulerAngles() const { return m_Euler; }
    void SetLocalEulerAngles(const glm::vec3& i_Degrees) { m_Euler = i_Degrees; }
    const glm::vec3& LocalScale() const { return m_Scale; }
    void SetLocalScale(const glm::vec3& i_Scale) { m_Scale = i_Scale; }

    // Mesh space to world space: the object's transform, then the local placement.
    glm::mat4 MeshToWorld() const;
    // The world box around the placed mesh.
    Bounds WorldBounds() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;
    MeshId m_Mesh = MeshLibrary::Id(MeshKind::Box);
    Color m_Color = Color::White();
    glm::vec3 m_Offset{0.0f};
    glm::vec3 m_Euler{0.0f};
    glm::vec3 m_Scale{1.0f};
    float m_ShadowRadius = 0.0f;
    bool m_Unlit = false;
    bool m_Visible = true;
    bool m_CastShadow = false;
    std::size_t m_RegistrySlot = static_cast<std::size_t>(-1);
};

} // namespace Engine
