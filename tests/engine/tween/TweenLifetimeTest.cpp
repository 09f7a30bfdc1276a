// Ending tweens: by identifier, by target, all but a list; destroyed targets; callbacks
// that end or start tweens while the system steps; handles of ended tweens.
#include "TweenFixture.h"

#include <array>

using namespace Engine;
using namespace TweenTest;

namespace {
// Ends tweens in different ways and checks where the target stopped and which callbacks fired.
// Counted hooks a tween to a pair of counters, which tells three endings apart: completed and then
// killed, killed alone, and dropped with neither callback. The tweens themselves live in the
// scene's tween system and handles merely refer to them, so IsActive and ActiveCount show what is
// still running. Moves often cover a round distance in 60 linear steps, so the position tells in
// which step a tween ended.
class TweenLifetime : public TweenFixture {
protected:
    // OnKill follows a completion as well: a tween that finishes counts 1 and 1, one killed early
    // 0 and 1, a dropped one 0 and 0.
    struct Counters {
        int Completed = 0;
        int Killed = 0;
    };
    // The callbacks keep a reference to o_Counters, so it must stay in place for as long as the
    // tween can still call them.
    TweenHandle Counted(TweenHandle i_Tween, Counters& o_Counters)
    {
        return i_Tween.SetEase(Ease::Linear)
            .OnComplete([&o_Counters] { ++o_Counters.Completed; })
            .OnKill([&o_Counters] { ++o_Counters.Killed; });
    }
};

// Carries no data: the object itself serves as an identifier for SetId, or as the owner whose life
// bounds a tween.
class IdOwner final : public Component {};
} // namespace

TEST_F(TweenLifetime, KillAllExceptKeepsListedIdsAndKillsTheRestWithoutCompleting)
{
    struct Case {
        const char* Name;
        int Id; // 0: no identifier
        bool Kept;
    };
    const Case cases[] = {{"rate-us rays", -100, true}, {"no kill on reset", -90, true}, {"game's own", 1, true},
                          {"default", -80, false},      {"other", 7, false},             {"none", 0, false}};
    constexpr std::array<int, 3> s_Excluded{-100, -90, 1};

    std::vector<Transform*> targets;
    // One element more than there are cases, for the tween identified by an object. The size is
    // fixed up front because callbacks refer to the elements, and growth would move them.
    std::vector<Counters> counters(std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        targets.push_back(&MakeObject(cases[i].Name));
        TweenHandle h = Counted(Tween::Move(*targets[i], glm::vec3(10, 0, 0), 1.0f), counters[i]);
        if (cases[i].Id != 0) h.SetId(cases[i].Id);
    }
    auto& owner = m_Scene.CreateObject("owner").AddComponent<IdOwner>();
    Transform& byObject = MakeObject("object id");
    // An identifier that is an object matches no number in the list, so this tween goes with the
    // rest.
    Counted(Tween::Move(byObject, glm::vec3(10, 0, 0), 1.0f), counters.back()).SetId(owner);

    Frames(30);
    // The four are -80, 7, the one without an identifier and the one identified by an object. They
    // stop half way, at 10 * 30 / 60 = 5, while the three kept ones run on to step 60.
    EXPECT_EQ(Tweens().KillAllExcept(s_Excluded), 4);
    Frames(30);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(counters[i].Completed, cases[i].Kept ? 1 : 0);
        EXPECT_EQ(counters[i].Killed, 1); // after completion, or on the kill
        EXPECT_NEAR(targets[i]->Position().x, cases[i].Kept ? 10.0f : 5.0f, 1e-3f);
    }
    EXPECT_EQ(counters.back().Completed, 0);
    EXPECT_NEAR(byObject.Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenLifetime, KillOrCompleteByIdentifierOrTargetEndsOnlyThoseTweens)
{
    struct Case {
        const char* Name;
        // Returns how many tweens it ended. That must be 1, since the bystander has another
        // identifier and another target.
        std::function<int(TweenSystem&, const Transform&, const Component&)> End;
        float X;
        int Completed;
    };
    const Case cases[] = {
        {"kill id", [](TweenSystem& s, const Transform&, const Component&) { return s.Kill(3); }, 5.0f, 0},
        {"kill id completing", [](TweenSystem& s, const Transform&, const Component&) { return s.Kill(3, true); },
         10.0f, 1},
        {"complete id", [](TweenSystem& s, const Transform&, const Component&) { return s.Complete(3); }, 10.0f, 1},
        {"kill target", [](TweenSystem& s, const Transform& t, const Component&) { return s.Kill(t); }, 5.0f, 0},
        {"complete object id", [](TweenSystem& s, const Transform&, const Component& c) { return s.Complete(c); },
         10.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& owner = m_Scene.CreateObject("owner").AddComponent<IdOwner>();
        Transform& target = MakeObject("target");
        Transform& bystander = MakeObject("bystander");
        Counters hit, other;
        // Number and object are held side by side: the second SetId does not replace the first,
        // and the tween is found by either.
        Counted(Tween::Move(target, glm::vec3(10, 0, 0), 1.0f), hit).SetId(3).SetId(owner);
        Counted(Tween::Move(bystander, glm::vec3(10, 0, 0), 1.0f), other).SetId(4);
        Frames(30);
        EXPECT_TRUE(Tweens().IsTweening(3));
        EXPECT_TRUE(Tweens().IsTweening(owner));
        EXPECT_TRUE(Tweens().IsTweening(target));
        EXPECT_EQ(c.End(Tweens(), target, owner), 1);
        EXPECT_FALSE(Tweens().IsTweening(3));
        EXPECT_FALSE(Tweens().IsTweening(target));
        // Ended at step 30, the move is left at 5 unless the way of ending completes it, which
        // takes it to 10 first.
        EXPECT_NEAR(target.Position().x, c.X, 1e-3f);
        EXPECT_EQ(hit.Completed, c.Completed);
        EXPECT_EQ(hit.Killed, 1);
        EXPECT_EQ(other.Completed + other.Killed, 0);
        EXPECT_TRUE(Tweens().IsTweening(4));
        // Removes the bystander while its counters still exist and before the next case makes
        // tweens with the same identifiers.
        Tweens().KillAll();
    }
}

TEST_F(TweenLifetime, DestroyedTargetDropsItsTweenSilently)
{
    struct Case {
        const char* Name;
        bool Immediate;
        int FramesToDrop;
    };
    // A deferred destroy takes effect at the end of the frame; the tween drops on the next.
    const Case cases[] = {{"destroyed now", true, 1}, {"destroyed at end of frame", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& object = m_Scene.CreateObject("doomed");
        auto& image = object.AddComponent<FakeImage>();
        Counters counters;
        TweenHandle move = Counted(Tween::Jump(object.GetTransform(), glm::vec3(1, 0, 0), 1.0f, 1, 1.0f), counters);
        TweenHandle fill = Counted(Tween::Fill(image, 0.0f, 1.0f), counters);
        Frames(10);
        if (c.Immediate) m_Scene.DestroyImmediate(object);
        else m_Scene.Destroy(object);
        // An immediate destroy empties the handle before any further step. After a deferred one
        // the object still lives at this point, and so does its tween.
        EXPECT_EQ(move.IsActive(), !c.Immediate);
        Frames(c.FramesToDrop);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(fill.IsActive());
        EXPECT_EQ(Tweens().ActiveCount(), 0);
        // Runs past the 1 s both tweens would have taken, so a late completion would show up in
        // the counters.
        Frames(60);
        EXPECT_EQ(counters.Completed + counters.Killed, 0);
    }
}

TEST_F(TweenLifetime, SequenceGoesOnWhenOneOfItsTargetsIsDestroyed)
{
    GameObject& doomed = m_Scene.CreateObject("doomed");
    Transform& survivor = MakeObject("survivor");
    int completed = 0;
    Tween::Sequence(m_Scene)
        .Append(Tween::Move(doomed.GetTransform(), glm::vec3(1, 0, 0), 1.0f))
        .Join(Tween::Move(survivor, glm::vec3(1, 0, 0), 1.0f))
        .OnComplete([&] { ++completed; });
    Frames(10);
    m_Scene.DestroyImmediate(doomed);
    // Reaches step 60, the planned end. Losing one child neither ends the sequence early nor holds
    // back its completion.
    Frames(50);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(survivor.Position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenLifetime, ValueTweenStopsCallingItsSetterOnceItsOwnerIsGone)
{
    GameObject& owner = m_Scene.CreateObject("owner");
    int sets = 0;
    float value = 0;
    // The owner's life token, passed last, is what ties this tween to the object. Getter and
    // setter touch local variables alone, so nothing else would stop the calls once the object is
    // gone.
    Tweens().To<float>([&] { return value; }, [&](const float& i_V) {
        value = i_V;
        ++sets;
    }, 1.0f, 1.0f, owner.Life());
    Frames(5);
    EXPECT_EQ(sets, 5);
    m_Scene.DestroyImmediate(owner);
    Frames(5);
    EXPECT_EQ(sets, 5);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenLifetime, CallbackThatKillsOtherTweensMidStepStopsThemAtOnce)
{
    // Tweens step in the order they were created, so the killer has to be made between the other
    // two. Each moves one unit a step.
    Transform& before = MakeObject("stepped before the killer");
    Transform& killer = MakeObject("killer");
    Transform& after = MakeObject("stepped after the killer");
    Counters early, late;
    TweenHandle earlier = Counted(Tween::Move(before, glm::vec3(60, 0, 0), 1.0f), early);
    // Filled in after the killer is made, so the killer's callback has to capture it by reference.
    TweenHandle later;
    int updates = 0;
    Tween::Move(killer, glm::vec3(60, 0, 0), 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 10) {
            earlier.Kill();
            later.Kill();
        }
    });
    later = Counted(Tween::Move(after, glm::vec3(60, 0, 0), 1.0f), late);
    Frames(60);
    EXPECT_NEAR(before.Position().x, 10.0f, 1e-3f); // had its tenth step already
    EXPECT_NEAR(after.Position().x, 9.0f, 1e-3f);   // killed before its tenth step
    EXPECT_EQ(killer.Position().x, 60.0f);
    EXPECT_EQ(early.Killed, 1);
    EXPECT_EQ(late.Killed, 1);
    EXPECT_EQ(early.Completed + late.Completed, 0);
}

TEST_F(TweenLifetime, CallbackCanEndItsOwnTween)
{
    struct Case {
        const char* Name;
        std::function<void(TweenHandle&)> End;
        float X;
        int Completed;
        int Remaining;
    };
    // At the tenth update x is 10, and an ending that completes takes it on to 60. Remaining is
    // the bystander, which goes too when everything is killed.
    const Case cases[] = {
        {"kill itself", [](TweenHandle& h) { h.Kill(); }, 10.0f, 0, 1},
        {"complete itself", [](TweenHandle& h) { h.Complete(); }, 60.0f, 1, 1},
        {"kill itself completing", [](TweenHandle& h) { h.Kill(true); }, 60.0f, 1, 1},
        {"kill everything", [](TweenHandle&) { Tween::KillAll(); }, 10.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Transform& t = MakeObject();
        Transform& bystander = MakeObject("bystander");
        Counters counters;
        TweenHandle self;
        int updates = 0;
        // self gets its value after this lambda is built, hence the capture by reference. Testing
        // for exactly 10 keeps a further update, made by the completion itself, from ending the
        // tween again.
        self = Counted(Tween::Move(t, glm::vec3(60, 0, 0), 1.0f), counters).OnUpdate([&] {
            if (++updates == 10) c.End(self);
        });
        Tween::Move(bystander, glm::vec3(1, 0, 0), 5.0f);
        Frames(10);
        EXPECT_FALSE(self.IsActive());
        EXPECT_NEAR(t.Position().x, c.X, 1e-3f);
        EXPECT_EQ(counters.Completed, c.Completed);
        EXPECT_EQ(counters.Killed, 1);
        const int updatesAtEnd = updates; // a completion moves the tween once more
        Frames(5);
        EXPECT_EQ(updates, updatesAtEnd);
        EXPECT_EQ(Tweens().ActiveCount(), c.Remaining);
        // The bystander lasts 5 s and would otherwise be counted in the next case.
        Tweens().KillAll();
    }
}

TEST_F(TweenLifetime, TweenStartedByACallbackWaitsForTheNextStep)
{
    Transform& t = MakeObject();
    TweenHandle next;
    Tween::Move(t, glm::vec3(1, 0, 0), 0.5f).OnComplete([&] {
        next = Tween::Move(t, glm::vec3(1, 6, 0), 1.0f).SetEase(Ease::Linear).SetId(9);
    });
    Frames(30);
    // The second move was created during step 30 and took no part in it, so the object still
    // stands where the first one ended. Its own first step then raises y by 6 / 60 = 0.1.
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(t.Position(), glm::vec3(1, 0, 0));
    Frame();
    EXPECT_NEAR(t.Position().y, 0.1f, 1e-4f);
}

TEST_F(TweenLifetime, CompletingByIdSparesTweensItsCallbacksStartWithThatId)
{
    Transform& t = MakeObject();
    int restarted = 0;
    std::function<void()> again;
    // Declared first and assigned here because the lambda names itself: each tween it starts gets
    // the same callback again.
    again = [&] {
        ++restarted;
        Tween::Scale(t, 2.0f, 1.0f).SetId(5).OnComplete(again);
    };
    Tween::Scale(t, 2.0f, 1.0f).SetId(5).OnComplete(again);
    // Works on the tweens present when it was called. If it also took those started by their
    // callbacks, this chain would feed it new ones without end.
    EXPECT_EQ(Tweens().Complete(5), 1);
    EXPECT_EQ(restarted, 1);
    EXPECT_TRUE(Tweens().IsTweening(5));
}

TEST_F(TweenLifetime, HandleReadsEmptyOnceItsTweenEndsEvenAfterItsSlotIsReused)
{
    Transform& t = MakeObject();
    TweenHandle finished = Tween::Move(t, glm::vec3(1, 0, 0), 0.1f);
    TweenHandle killed = Tween::Move(t, glm::vec3(1, 0, 0), 5.0f);
    killed.Kill();
    // 0.1 s is 6 steps, so one tween has finished and the other was killed before. That frees
    // places for the two new tweens below.
    Frames(6);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(killed);
    int completed = 0;
    TweenHandle fresh = Tween::Move(t, glm::vec3(9, 0, 0), 1.0f).OnComplete([&] { ++completed; });
    TweenHandle fresher = Tween::Scale(t, 3.0f, 1.0f);
    killed.Kill(); // must not reach whatever took its slot
    finished.Complete();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresher.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 2);
}

TEST_F(TweenLifetime, ClearDropsEverythingSilentlyAndOldHandlesStayEmpty)
{
    Transform& t = MakeObject();
    Counters counters;
    TweenHandle h = Counted(Tween::Move(t, glm::vec3(1, 0, 0), 1.0f), counters);
    SequenceHandle s = Tween::Sequence(m_Scene).Append(Tween::Scale(t, 2.0f, 1.0f));
    Frames(5);
    m_Scene.Clear();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(s.IsActive());
    // On a handle whose tween is gone the setters do nothing but can still be chained.
    h.SetDelay(1.0f).OnComplete([] {}).Kill();
    // The argument is evaluated before Append runs, so the delayed call exists on its own although
    // the ended sequence does not take it.
    s.Append(Tween::DelayedCall(m_Scene, 1.0f, {}));
    EXPECT_EQ(counters.Completed + counters.Killed, 0);
    EXPECT_EQ(Tween::ActiveCount(), 1); // only the delayed call just made, in the new system
}

TEST_F(TweenLifetime, CallsValuesSequencesAndTransformTweensEndWithTheirOwnerOrTarget)
{
    IdOwner& owner = m_Scene.CreateObject("owner").AddComponent<IdOwner>();
    GameObject& moved = m_Scene.CreateObject("moved");
    Frame();
    int calls = 0, sets = 0, completions = 0;
    float value = 0;
    // The call, the value tween and the sequence hang on the owner, the move on its own target.
    // Destroying both objects must therefore end all four.
    Tween::DelayedCall(owner, 0.5f, [&] { ++calls; });
    Tween::To<float>(owner, [&] { return value; }, [&](const float& i_V) {
        value = i_V;
        ++sets;
    }, 1.0f, 1.0f);
    Tween::Sequence(owner).AppendInterval(0.5f).OnComplete([&] { ++completions; });
    Tween::Move(moved.GetTransform(), glm::vec3(5, 0, 0), 1.0f).OnComplete([&] { ++completions; });
    Frames(3);
    // Fetched while the owner is alive; the shared pointer keeps the token readable after the
    // owner itself is gone.
    const std::shared_ptr<const LifeToken> ownerLife = owner.Life();
    m_Scene.Destroy(owner.GetGameObject());
    m_Scene.Destroy(moved);
    Frame(); // both go at the end of this frame
    const int setsBefore = sets;
    EXPECT_GT(setsBefore, 0);
    // Two seconds, well past the longest of the four, so anything left alive would have fired.
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A dead owner starts nothing.
    EXPECT_FALSE(Tweens().DelayedCall(0.1f, [&] { ++calls; }, ownerLife).IsActive());
    // A null token is treated like a dead owner and yields an empty handle.
    EXPECT_FALSE(Tweens().Sequence(nullptr).IsActive());
}
