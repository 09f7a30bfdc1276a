// A small world for tween tests: one scene, stepped at 60 frames a second.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TweenTargets.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TweenTest {

constexpr float s_Frame = 1.0f / 60.0f;

// A UI-like element with a fill amount and an opacity.
class FakeImage final : public Engine::Component, public Engine::IFillTarget, public Engine::IAlphaTarget {
public:
    float FillAmount() const override { return m_Fill; }
    void SetFillAmount(float i_Amount) override { m_Fill = i_Amount; }
    float Alpha() const override { return m_Alpha; }
    void SetAlpha(float i_Alpha) override { m_Alpha = i_Alpha; }

private:
    float m_Fill = 1.0f;
    float m_Alpha = 1.0f;
};

class TweenFixture : public ::testing::Test {
protected:
    Engine::TweenSystem& Tweens() { return m_Scene.System<Engine::TweenSystem>(); }
    Engine::Transform& MakeObject(const std::string& i_Name = "object")
    {
        return m_Scene.CreateObject(i_Name).GetTransform();
    }
    void Frames(int i_Count) { m_Scene.Run(i_Count, 60.0f); }
    void Frame() { m_Scene.Step(s_Frame); }

    Engine::Scene m_Scene;
    std::vector<std::string> m_Log;
};

} // namespace TweenTest
