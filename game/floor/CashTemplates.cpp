// Cash pile templates: the particle settings of the bills and the pile's label.
#include "game/floor/CashTemplates.h"

#include "game/data/TemplateLibrary.h"
#include "game/floor/CashParticle.h"

#include "engine/graphics/WorldLabel.h"
#include "engine/particles/ParticleSystem.h"

namespace Restaurant::Floor {
using namespace Data;
namespace {
// Seconds a bill waits for the player: long enough never to run out in play.
constexpr float s_BillLifetime = 1.0e6f;

Engine::Template MakePile(const char* i_Name, BrindleKit::ePoolType i_Kind, const char* i_Icon)
{
    return Engine::Template{i_Name, [i_Kind, i_Icon](Engine::GameObject& i_Root) {
        Engine::ParticleSystem& bills = i_Root.AddComponent<Engine::ParticleSystem>();
        Engine::ParticleMainSettings main;
        main.Duration = 1.0f;
        main.Looping = false;
        main.PlayOnAwake = true;
        main.StartLifetime = {s_BillLifetime, s_BillLifetime};
        main.StartSpeed = {2.0f, 3.5f};
        main.StartSize = {0.35f, 0.35f};
        main.StartRotation = {0.0f, 360.0f};
        main.GravityModifier = 1.0f;
        // Room for the payments that join a pile still lying there.
        main.MaxParticles = CashParticle::MaxBills;
        bills.SetMain(main);
        bills.SetShape(Engine::ParticleShapeSettings{35.0f, 0.2f});
        bills.SetBursts({Engine::ParticleBurst{0.0f, CashParticle::BillsPerPile}});
        Engine::ParticleCollisionSettings collision;
        collision.Enabled = true;
        collision.Bounce = 0.3f;
        collision.Dampen = 0.4f;
        collision.StopSpeed = 0.5f;
        collision.Radius = 0.05f;
        bills.SetCollision(collision);
        bills.SetTriggerEnabled(true);
        // The player's sensor is a half-unit sphere at knee height; three times that
        // reaches bills on the floor about 1.4 units around the character's feet.
        bills.SetTriggerRadiusScale(PileMagnetScale);

        Engine::WorldLabel& label = i_Root.AddComponent<Engine::WorldLabel>();
        label.SetIcon(i_Icon);
        label.SetSize(0.6f);

        i_Root.AddComponent<CashParticle>().ePoolType_ = i_Kind;
    }};
}
} // namespace

Engine::Template CashParticleTemplate() { return MakePile("CashParticle", BrindleKit::ePoolType::CashParticle, "cash"); }

Engine::Template GoldParticleTemplate() { return MakePile("GoldParticle", BrindleKit::ePoolType::GoldParticle, "gold"); }

void RegisterCashTemplates()
{
    TemplateLibrary::Register("CashParticle", CashParticleTemplate().Build);
    TemplateLibrary::Register("GoldParticle", GoldParticleTemplate().Build);
}

} // namespace Restaurant::Floor
