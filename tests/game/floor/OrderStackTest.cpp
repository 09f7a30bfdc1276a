// The carried stack: landing of the flown copy, taking the topmost item of a kind and
// closing the gap it leaves, emptying, and the carrying pose.
#include "PlayerFloorScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace PlayerFloor {
namespace {

// Exercises the stack of items a player carries: adding, taking by kind, emptying and the flight
// of a copy onto it. SetUp creates a player, keeps its stack and steps once before any test
// touches it. Most tests then call Fill, which adds pooled items without a flying copy, so their
// places can be checked without letting time pass. The checks compare the item list, the world
// heights of the items and lastPlacingPos, which have to agree after every change the tests make.
class OrderStackTest : public PlayerFloorTest {
  protected:
    void SetUp() override
    {
        PlayerFloorTest::SetUp();
        m_Stack = AddPlayer().orderStack;
        Step();
    }

    // Puts items of these kinds on the stack, bottom first, with nothing flying.
    void Fill(const std::vector<ePoolType>& i_Kinds)
    {
        for (ePoolType kind : i_Kinds)
            m_Stack->AddItem(Take(kind), nullptr);
    }
    // Reads the kinds in list order, bottom first, so the result compares directly with the list
    // given to Fill.
    std::vector<ePoolType> Kinds() const
    {
        std::vector<ePoolType> out;
        for (const Item* item : m_Stack->itemList)
            out.push_back(item->poolType);
        return out;
    }
    // An item's position is where it rests on the one below, so the distance from there to the top
    // of its model is what it adds to the stack. A position at 1.0 with its top at 1.2 gives 0.2.
    static float Height(const Item& i_Item) { return i_Item.MaxRendererBound().y - i_Item.GetTransform().Position().y; }
    // Reads the animator's flag and not the item list, because the two can differ: EmptyStack
    // clears the list and leaves the flag set.
    bool WithOrder() const { return m_Player->input->CharacterAnimator()->GetBool("WithOrder"); }

    OrderStack* m_Stack = nullptr;
};

struct TakeCase {
    // Also serves as the name of the generated test, so it may hold only letters and digits and
    // must be unique within the suite.
    const char* Name;
    std::vector<ePoolType> Stack; // bottom first
    ePoolType Kind;
    int RemovedIndex; // -1: nothing taken
};

// GoogleTest finds this function through the namespace of TakeCase, so it has to stay in the same
// one. Without it, a failure would print the raw bytes of the case.
void PrintTo(const TakeCase& i_Case, std::ostream* o_Out)
{
    *o_Out << i_Case.Name;
}

// OrderStackTest already derives from the GoogleTest base class, so only the parameter interface
// is added; TestWithParam would bring in that base a second time.
class OrderStackTakeTest : public OrderStackTest, public ::testing::WithParamInterface<TakeCase> {};

// Whatever is taken, the items left sit each on the top of the one below from the stack
// base up, those below the taken one do not move, those above drop by its height, and the
// next item goes on top of the new top.
TEST_P(OrderStackTakeTest, TakesTopmostOfKindAndItemsAboveDropIntoTheGap)
{
    const TakeCase& c = GetParam();
    Fill(c.Stack);
    // A copy is needed, since GetItem changes the list itself. The pointers in it stay usable
    // because a taken item leaves the stack without being destroyed.
    std::vector<Item*> before = m_Stack->itemList;
    std::vector<float> heights;
    for (const Item* item : before)
        heights.push_back(item->GetTransform().Position().y);
    // Measured before the take, while the item still rests in its place on the stack.
    const float removedHeight = c.RemovedIndex >= 0 ? Height(*before[static_cast<std::size_t>(c.RemovedIndex)]) : 0.0f;
    const glm::vec3 nextBefore = m_Stack->lastPlacingPos;

    Item* taken = m_Stack->GetItem(c.Kind);

    if (c.RemovedIndex < 0) {
        EXPECT_EQ(taken, nullptr);
        // A miss must leave everything as it was: the same items in the same order, at the same
        // heights, with the same next position.
        EXPECT_EQ(m_Stack->itemList, before);
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_FLOAT_EQ(before[i]->GetTransform().Position().y, heights[i]);
        EXPECT_EQ(m_Stack->lastPlacingPos, nextBefore);
        return;
    }
    ASSERT_EQ(taken, before[static_cast<std::size_t>(c.RemovedIndex)]);
    std::vector<ePoolType> kinds = c.Stack;
    kinds.erase(kinds.begin() + c.RemovedIndex);
    EXPECT_EQ(Kinds(), kinds);

    const float base = m_Stack->stackHolder->Position().y;
    // Holds the world height where the next item should rest. It begins at the stack base and
    // moves up to the top of each item as the loop passes it.
    float top = base;
    for (std::size_t i = 0; i < m_Stack->itemList.size(); ++i) {
        const Item& item = *m_Stack->itemList[i];
        // Maps an index in the shortened list back to the full one. In MiddlePizzaOfFour index 2
        // was removed, so items 0 and 1 keep their index, while the coffee now at 2 was at 3 and
        // drops by the height of the pizza.
        const std::size_t was = i < static_cast<std::size_t>(c.RemovedIndex) ? i : i + 1;
        const float expected =
            i < static_cast<std::size_t>(c.RemovedIndex) ? heights[was] : heights[was] - removedHeight;
        EXPECT_NEAR(item.GetTransform().Position().y, expected, 1e-4f) << "item " << i;
        // The check above compares with the height before the take, this one with the item below,
        // so neither a gap nor an overlap can pass.
        EXPECT_NEAR(item.GetTransform().Position().y, top, 1e-4f) << "item " << i << " rests on the one below";
        EXPECT_EQ(item.GetTransform().Parent(), m_Stack->stackHolder);
        top = item.MaxRendererBound().y;
    }
    // lastPlacingPos is local to the stack holder and has to be converted before it is compared
    // with a world height.
    EXPECT_NEAR(m_Stack->stackHolder->TransformPoint(m_Stack->lastPlacingPos).y, top, 1e-4f);
    // The taken item no longer belongs to the stack, so the test returns it to the pool of its own
    // kind.
    m_Pool->Queue(taken->poolType, &taken->GetGameObject());
}

// The first and third cases hold two items of the wanted kind, at 0 and 2, and expect 2, so a
// search from the bottom would fail. The last two cover a kind that is not there, with and without
// items on the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderStackTakeTest,
    ::testing::Values(TakeCase{"TopBurgerOfBurgerCakeBurger",
                               {ePoolType::Burger, ePoolType::Cake, ePoolType::Burger},
                               ePoolType::Burger,
                               2},
                      TakeCase{"BottomBurgerUnderCakeAndSoop",
                               {ePoolType::Burger, ePoolType::Cake, ePoolType::Soop},
                               ePoolType::Burger,
                               0},
                      TakeCase{"MiddlePizzaOfFour",
                               {ePoolType::Pizza, ePoolType::Soop, ePoolType::Pizza, ePoolType::Coffee},
                               ePoolType::Pizza,
                               2},
                      TakeCase{"TopOfTwo", {ePoolType::Juice, ePoolType::Donut}, ePoolType::Donut, 1},
                      TakeCase{"AbsentKind", {ePoolType::Burger, ePoolType::Cake}, ePoolType::Sushi, -1},
                      TakeCase{"AbsentFromEmptyStack", {}, ePoolType::Burger, -1}),
    [](const ::testing::TestParamInfo<TakeCase>& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(OrderStackTest, TakingTheLastItemHidesThePlateAndResetsTheNextPosition)
{
    Fill({ePoolType::Cake});
    EXPECT_TRUE(m_Stack->plate->ActiveSelf());
    EXPECT_TRUE(WithOrder());
    Item* cake = m_Stack->GetItem(ePoolType::Cake);
    ASSERT_NE(cake, nullptr);
    EXPECT_TRUE(m_Stack->itemList.empty());
    EXPECT_FALSE(m_Stack->plate->ActiveSelf());
    EXPECT_EQ(m_Stack->lastPlacingPos, glm::vec3(0.0f));
    EXPECT_FALSE(WithOrder());
    Fill({ePoolType::Fries});
    // Had the next position not been reset, the fries would hang above the plate by the height of
    // the cake that was taken.
    EXPECT_NEAR(m_Stack->itemList[0]->GetTransform().Position().y, m_Stack->stackHolder->Position().y, 1e-5f);
}

TEST_F(OrderStackTest, FindsTopmostIndexAndTheBurgerTheTutorialWaitsFor)
{
    EXPECT_EQ(m_Stack->FindItemIndex(ePoolType::Burger), -1);
    EXPECT_FALSE(m_Stack->IsGuideCompleted());
    Fill({ePoolType::Burger, ePoolType::Cake, ePoolType::Burger, ePoolType::Soop});
    // Indices count from the bottom starting at 0. Burgers lie at 0 and 2, and the upper one is
    // reported.
    EXPECT_EQ(m_Stack->FindItemIndex(ePoolType::Burger), 2);
    EXPECT_EQ(m_Stack->FindItemIndex(ePoolType::Soop), 3);
    EXPECT_EQ(m_Stack->FindItemIndex(ePoolType::Glass), -1);
    EXPECT_TRUE(m_Stack->IsGuideCompleted());
}

TEST_F(OrderStackTest, EmptyStackReturnsEveryItemButKeepsTheCarryingPose)
{
    Fill({ePoolType::Burger, ePoolType::Cake, ePoolType::Burger});
    // Copied first, because emptying the stack clears the list and the items would be out of reach
    // for the checks below.
    std::vector<Item*> items = m_Stack->itemList;
    m_Stack->EmptyStack();
    EXPECT_TRUE(m_Stack->itemList.empty());
    EXPECT_EQ(m_Stack->lastPlacingPos, glm::vec3(0.0f));
    EXPECT_FALSE(m_Stack->plate->ActiveSelf());
    EXPECT_TRUE(WithOrder()) << "emptying leaves the animator flag alone";
    const auto& burgers = m_Pool->AvailableObjects.Find(ePoolType::Burger)->List;
    for (Item* item : items) {
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
        // Every item must be inactive, but the pool's list is searched only for the burgers, as
        // the list fetched above holds just that kind.
        if (item->poolType == ePoolType::Burger) {
            EXPECT_NE(std::find(burgers.begin(), burgers.end(), &item->GetGameObject()), burgers.end());
        }
    }
}

TEST_F(OrderStackTest, FlyingCopyJumpsOntoTheStackAndTheItemShowsWhenItLands)
{
    Engine::GameObject& counter = m_Scene.CreateObject("Counter");
    counter.GetTransform().SetPosition({0.0f, 1.0f, 6.0f});
    // Two burgers are in play: this one makes the visible flight from the counter, while the one
    // taken below is the item that joins the stack.
    Engine::GameObject& copy = Take(ePoolType::Burger);
    copy.GetTransform().SetParent(&counter.GetTransform(), false);
    copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    Engine::GameObject& burger = Take(ePoolType::Burger);
    Item& item = *burger.GetComponent<Item>();

    m_Stack->AddItem(burger, &copy);
    EXPECT_FALSE(item.holder->ActiveSelf()) << "the model waits for the copy";
    EXPECT_EQ(m_Haptics.Count(Engine::HapticType::MediumImpact), 1);
    EXPECT_EQ(m_Audio.CountPlays("collectItem"), 1);
    const glm::vec3 start = copy.GetTransform().Position();
    // The item already stands at its final place on the stack, with its model hidden, so its
    // position is the end of the flight.
    const glm::vec3 end = burger.GetTransform().Position();

    Advance(0.175f);
    EXPECT_GT(copy.GetTransform().Position().y, std::max(start.y, end.y) + 0.5f) << "it jumps in an arc";
    Advance(0.1f);
    // At 0.275 seconds in total the copy is still flying. The next step reaches 0.375, by which
    // time it has landed, so the landing lies between the two.
    EXPECT_FALSE(item.holder->ActiveSelf());
    EXPECT_TRUE(copy.ActiveSelf());
    Advance(0.1f);
    EXPECT_TRUE(item.holder->ActiveSelf());
    EXPECT_FALSE(copy.ActiveSelf());
    // After landing, the copy is back under the counter at its old local position, hidden and
    // ready for another flight.
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(copy.GetTransform().Parent(), &counter.GetTransform());
}

TEST_F(OrderStackTest, ObjectThatIsNotFoodIsRefusedAndTheStackKept)
{
    Fill({ePoolType::Cake});
    const glm::vec3 next = m_Stack->lastPlacingPos;
    // The object is created bare, without an Item component, which is what sets it apart from the
    // pooled food.
    Engine::GameObject& stranger = m_Scene.CreateObject("Stranger");
    m_Stack->AddItem(stranger, nullptr);
    EXPECT_EQ(m_Stack->itemList.size(), 1u);
    EXPECT_EQ(m_Stack->lastPlacingPos, next);
    // The refusal has to come before the object is attached, or it would be left hanging under the
    // stack holder.
    EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
}

TEST_F(OrderStackTest, NextItemGoesOnTopOfTheLastByItsModelHeight)
{
    Fill({ePoolType::Pizza, ePoolType::Juice});
    const Item& pizza = *m_Stack->itemList[0];
    const Item& juice = *m_Stack->itemList[1];
    EXPECT_NEAR(juice.GetTransform().Position().y, pizza.MaxRendererBound().y, 1e-5f);
    // The next position is the sum of the heights below it: with heights of 0.1 and 0.3, for
    // example, it would be 0.4 above the base.
    EXPECT_NEAR(m_Stack->lastPlacingPos.y, Height(pizza) + Height(juice), 1e-5f);
    // If both kinds were equally high, a stack that used one fixed step for all items could pass
    // the checks above.
    EXPECT_GT(Height(juice), Height(pizza)) << "kinds differ in height";
}

} // namespace
} // namespace PlayerFloor
