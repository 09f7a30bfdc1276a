// Stepping running tweens allocates nothing: counted through a replaced global operator new.
#include "TweenFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Counts calls of the replaced global operator new and compares the count before and after 60
// steps of looping tweens. Setting tweens up may allocate, so the first reading comes after they
// are built and stepped three times.
std::atomic<std::size_t> g_Allocations{0};
}

// AddressSanitizer owns operator new in its builds; the count is taken in the others.
#ifndef __SANITIZE_ADDRESS__
#define TWEEN_COUNTS_ALLOCATIONS 1
// malloc may answer a request for zero bytes with null, which would be taken for a failure here,
// so one byte is asked for instead.
void* operator new(std::size_t i_Size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(i_Size ? i_Size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* i_Pointer) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, std::size_t) noexcept { std::free(i_Pointer); }
#endif

using namespace Engine;
using namespace TweenTest;

namespace {
class TweenAllocation : public TweenFixture {};
} // namespace

TEST_F(TweenAllocation, SteppingRunningTweensAllocatesNothing)
{
#ifndef TWEEN_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#endif
    // The tweens below keep references to the elements, so the vector must not grow after this.
    std::vector<float> values(50, 0.0f);
    int updates = 0;
    for (int i = 0; i < 200; ++i) {
        Transform& t = MakeObject();
        Tween::Move(t, glm::vec3(static_cast<float>(i), 1, 0), 2.0f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] {
            ++updates;
        });
    }
    for (float& v : values)
        Tween::To<float>(m_Scene, [&v] { return v; }, [&v](const float& i_V) { v = i_V; }, 1.0f, 2.0f).SetLoops(-1);
    Transform& s = MakeObject("sequenced");
    Tween::Sequence(m_Scene)
        .Append(Tween::Jump(s, glm::vec3(1, 0, 0), 1.0f, 2, 0.5f))
        .Append(Tween::PunchScale(s, glm::vec3(0.2f), 0.5f))
        .AppendCallback([&] { ++updates; })
        .SetLoops(-1);
    Frames(3); // first steps take start values

    const std::size_t before = g_Allocations.load();
    // Steps just the clock and the tween system, which keeps other work of a scene step out of the
    // count.
    for (int i = 0; i < 60; ++i) {
        m_Scene.Clock().BeginFrame(s_Frame);
        Tweens().Update();
        m_Scene.Clock().EndFrame();
    }
    EXPECT_EQ(g_Allocations.load() - before, 0u);
    // Shows that the tweens really ran: 200 movers make 12000 updates in 60 steps, on top of those
    // from the warm-up.
    EXPECT_GT(updates, 200 * 60);
}
