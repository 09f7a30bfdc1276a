// The vibration facade: requests recorded in order, handed to the backend, capped and cleared per world.
#include "engine/audio/Haptics.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {
// Plugs a recording backend into the haptics facade and compares what it receives with the
// facade's own record. Requests go to both, but the facade keeps the latest RecordLimit of them
// while the backend gets the full number. Recorder holds only a reference, so the vector has to
// outlive it and can be read after the scene is gone.
class Recorder final : public HapticsBackend {
public:
    explicit Recorder(std::vector<HapticRecord>& o_Seen) : m_Seen(o_Seen) {}
    void Play(const HapticRecord& i_Request) override { m_Seen.push_back(i_Request); }

private:
    std::vector<HapticRecord>& m_Seen;
};
} // namespace

TEST(Haptics, RequestsAreRecordedInOrderAndReachTheBackend)
{
    std::vector<HapticRecord> seen;
    {
        Scene scene;
        Haptics::SetBackend(std::make_unique<Recorder>(seen));
        Haptics::Play(HapticType::MediumImpact, false, true);
        Haptics::Vibrate();
        ASSERT_EQ(Haptics::Played().size(), 2u);
        EXPECT_EQ(Haptics::Played()[0].Type, HapticType::MediumImpact);
        EXPECT_TRUE(Haptics::Played()[0].AllowVibrationOnLegacyDevices);
        EXPECT_TRUE(Haptics::Played()[1].PlainVibration);
        // Two requests are recorded already, so these bring the total to RecordLimit + 7 and push
        // the oldest out.
        for (std::size_t i = 0; i < Haptics::RecordLimit + 5; ++i)
            Haptics::Play(HapticType::Selection);
        EXPECT_EQ(Haptics::Played().size(), Haptics::RecordLimit) << "the record keeps the latest only";
        Haptics::SetBackend(nullptr);
    }
    EXPECT_EQ(seen.size(), Haptics::RecordLimit + 7);
    EXPECT_TRUE(Haptics::Played().empty()) << "a torn-down world leaves no record behind";
    EXPECT_STREQ(ToString(HapticType::HeavyImpact), "HeavyImpact");
}
