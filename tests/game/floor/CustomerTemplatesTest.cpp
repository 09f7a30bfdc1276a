// The customer-side templates: seats wired on the progression's table structure and on our
// own tables, and the names the template library hands out.
#include "CustomerFloorScene.h"

#include "game/data/TemplateLibrary.h"
#include "game/progression/ProgressionTemplates.h"

#include "engine/physics/Collider.h"

using namespace FloorTest;

namespace {

// Builds customer tables from both sources, the progression's structure and the templates made
// here, and checks that each seat comes out complete and ready for play. Two of the tests
// instantiate a table in the fixture's scene, collect the CustomerSystem components below its root
// and pass each one to ExpectWired. The other two check the names registered in the template
// library and the delay before the seats of a newly opened table reach the spawner's list.
class CustomerTemplatesTest : public CustomerFloorTest {
protected:
    // The ASSERT checks guard the pointers that the next lines dereference. A failed one leaves
    // only this helper, so the calling test still goes on.
    void ExpectWired(const CustomerSystem& i_Seat)
    {
        EXPECT_NE(i_Seat.seatPoint, nullptr);
        EXPECT_NE(i_Seat.tablePoint, nullptr);
        EXPECT_NE(i_Seat.itemHolder, nullptr);
        EXPECT_NE(i_Seat.vipCard, nullptr);
        ASSERT_NE(i_Seat.itemUI, nullptr);
        EXPECT_NE(i_Seat.itemUI->imgItemIcon, nullptr);
        ASSERT_NE(i_Seat.tableTrigger, nullptr);
        EXPECT_TRUE(i_Seat.tableTrigger->CompareTag("Trigger"));
        const Engine::Collider* zone = i_Seat.tableTrigger->GetComponent<Engine::Collider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->IsTrigger());
        const Trigger* relay = i_Seat.tableTrigger->GetComponent<Trigger>();
        ASSERT_NE(relay, nullptr);
        // A null check would not do here: with several seats at one table, a relay could point to
        // a neighbour and still be set.
        EXPECT_EQ(relay->receiver, &i_Seat.GetGameObject());
    }
};

TEST_F(CustomerTemplatesTest, ProgressionTableGetsOneWiredSeatPerSeatNodeOnce)
{
    // The structure has to exist before it is decorated, since the decoration puts seats on what
    // the first call built.
    Engine::Template table{"CustomerTable", [](Engine::GameObject& i_Root) {
                               ProgressionTemplates::BuildCustomerTable(i_Root);
                               DecorateCustomerTable(i_Root);
                               DecorateCustomerTable(i_Root); // a second decoration changes nothing
                           }};
    Engine::GameObject* built = m_Scene.Instantiate(table);
    const std::vector<CustomerSystem*> seats = built->GetComponentsInChildren<CustomerSystem>(true);
    ASSERT_EQ(seats.size(), static_cast<std::size_t>(ProgressionTemplates::SeatsPerTable));
    for (const CustomerSystem* seat : seats) {
        ExpectWired(*seat);
        EXPECT_EQ(seat->GetGameObject().GetComponents<CustomerSystem>().size(), 1u);
        // A second collider would not show in the seat count above, so a repeated decoration is
        // checked on the trigger object too.
        EXPECT_EQ(seat->tableTrigger->GetComponents<Engine::Collider>().size(), 1u);
    }
}

TEST_F(CustomerTemplatesTest, OwnTablesSeatTheirCustomersAroundTheTableFacingIt)
{
    for (const int count : {2, 4}) {
        SCOPED_TRACE(testing::Message() << count << " seats");
        Engine::GameObject* built = m_Scene.Instantiate(CustomerTableTemplate(count));
        // Moving the table away from the origin separates local from world positions: the seat
        // must stay at local zero while its chair is measured in world space around (5, 0, 5).
        built->GetTransform().SetPosition(glm::vec3(5.0f, 0.0f, 5.0f));
        const std::vector<CustomerSystem*> seats = built->GetComponentsInChildren<CustomerSystem>(true);
        ASSERT_EQ(seats.size(), static_cast<std::size_t>(count));
        for (const CustomerSystem* seat : seats) {
            ExpectWired(*seat);
            EXPECT_EQ(seat->GetTransform().LocalPosition(), glm::vec3(0.0f)) << "piles drop above the table";
            const glm::vec3 chair = seat->seatPoint->Position();
            const glm::vec3 toTable = glm::normalize(glm::vec3(5.0f, 0.0f, 5.0f) - chair);
            // The dot product of two unit vectors is 1 only when they point the same way. The
            // tolerance of 1e-4 allows a deviation of about 0.8 degrees.
            EXPECT_NEAR(glm::dot(seat->seatPoint->Forward(), toTable), 1.0f, 1e-4f) << "the chair faces the table";
            // The distance is taken on the floor plane from x and z, so the height of the chair
            // does not count. With a table depth of 2, for example, the chair would have to stand
            // more than 1 from the centre.
            EXPECT_GT(glm::length(glm::vec2(chair.x - 5.0f, chair.z - 5.0f)), CustomerTableSize(count).z * 0.5f);
        }
    }
}

TEST_F(CustomerTemplatesTest, LibraryHandsOutTheFloorsTemplatesByName)
{
    // Starting from a cleared library ties the names found below to the three registrations that
    // follow.
    TemplateLibrary::Clear();
    ProgressionTemplates::Register();
    RegisterCustomerTemplates();
    RegisterCashTemplates();
    for (const char* name : {"Customer_", "Customer_3", "VipCustomer_", "VipCustomer_1", "CustomerTable4", "Briefcase",
                             "CashParticle", "GoldParticle"})
        EXPECT_TRUE(TemplateLibrary::Has(name)) << name;
    Engine::GameObject* table = m_Scene.Instantiate(*TemplateLibrary::Get("CustomerTable"));
    EXPECT_EQ(table->GetComponentsInChildren<CustomerSystem>(true).size(),
              static_cast<std::size_t>(ProgressionTemplates::SeatsPerTable))
        << "the progression's table comes with its seats";
    Engine::GameObject* vip = m_Scene.Instantiate(*TemplateLibrary::Get("VipCustomer_"));
    EXPECT_EQ(vip->GetComponent<Customer>()->customerType, CustomerType::Vip);
}

TEST_F(CustomerTemplatesTest, TableOpenedDuringPlayAsksForACustomerATenthOfASecondLater)
{
    m_Spawner->proccessingTime = 1.0e6f;
    Step(); // the level is running
    // With the list emptied after the level has started, whatever it holds later was added
    // afterwards, and the final comparison can ask for exactly this table's seats.
    m_Spawner->customerSystem.clear();
    Engine::GameObject* table = m_Scene.Instantiate(CustomerTableTemplate(2), &m_Unit->GetTransform());
    const std::vector<CustomerSystem*> seats = table->GetComponentsInChildren<CustomerSystem>(true);
    Advance(0.05f);
    EXPECT_TRUE(m_Spawner->customerSystem.empty());
    // This brings the total to 0.15 seconds, just past the tenth of a second, while the check
    // above at 0.05 falls before it.
    Advance(0.1f);
    // Comparing the vectors checks the order of the seats as well as their number.
    EXPECT_EQ(m_Spawner->customerSystem, seats);
    EXPECT_FALSE(seats[0]->tableTrigger->ActiveSelf());
}

} // namespace
