// A fresh world and an empty store for each framework test.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Application::SetDevelopmentBuild(false);
    }
    void TearDown() override { Engine::Prefs::DeleteAll(); }

    Engine::Scene m_Scene;
};
