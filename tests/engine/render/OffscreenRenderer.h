// A 400 x 400 offscreen window with a renderer, for tests that read back drawn pixels;
// skipped where no OpenGL 3.3 context can be made.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::WindowOptions options;
        options.Offscreen = true;
        options.VSync = false;
        options.Width = 400;
        options.Height = 400;
        std::string why;
        m_Window = Engine::Window::Create(options, &why);
        if (!m_Window) GTEST_SKIP() << "no OpenGL 3.3 context here (" << why << "); run under xvfb-run to draw";
        Engine::RendererOptions renderOptions;
        renderOptions.MsaaSamples = 0; // exact colours at the probed pixels
        m_Renderer = std::make_unique<Engine::Renderer>(*m_Window, renderOptions);
        ASSERT_TRUE(m_Renderer->IsReady());
    }

    std::unique_ptr<Engine::Window> m_Window;
    std::unique_ptr<Engine::Renderer> m_Renderer;
};

} // namespace TestSupport
