// Shared by the animation tests: a scene with animators made from JSON text, and a
// capture of the log lines a call leaves behind.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Collects what the engine log writes to stderr between construction and Text().
class LogCapture {
public:
    LogCapture() { testing::internal::CaptureStderr(); }
    ~LogCapture()
    {
        if (!m_Done) testing::internal::GetCapturedStderr();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text()
    {
        if (!m_Done) {
            m_Text = testing::internal::GetCapturedStderr();
            m_Done = true;
        }
        return m_Text;
    }

private:
    std::string m_Text;
    bool m_Done = false;
};

class AnimationTest : public ::testing::Test {
protected:
    static constexpr float Frame = 0.1f; // seconds of one test frame

    Engine::Animator& Make(const char* i_Json, const char* i_Name = "animated")
    {
        auto controller = Engine::AnimatorController::FromJsonText(i_Json, i_Name);
        EXPECT_FALSE(controller->Empty()) << "test controller refused";
        return m_Scene.CreateObject(i_Name).AddComponent<Engine::Animator>(controller);
    }

    void Frames(int i_Count, float i_Delta = Frame)
    {
        for (int i = 0; i < i_Count; ++i)
            m_Scene.Step(i_Delta);
    }

    // Every animation event of i_Animator, as (frame number from 1, name).
    void Record(Engine::Animator& i_Animator)
    {
        i_Animator.AnimationEvents().Subscribe(m_Scene.Life(), [this](const Engine::AnimationEvent& i_Event) {
            m_Events.emplace_back(static_cast<int>(m_Scene.Clock().FrameCount()) + 1, std::string(i_Event.Name));
        });
    }

    Engine::Scene m_Scene;
    std::vector<std::pair<int, std::string>> m_Events;
};
