// The base class's hint steps, hidden key and the registry, driven through a probe level on a real scene.
#include "LevelFixture.h"

#include "core/AllEvents.h"

namespace levels_test {
namespace {

// Exposes the base operations a level calls, on the scene of position 4 (it has a hint overlay and key 1).
class ProbeLevel : public AllLevels {
public:
    // Builds the scene alone, with none of a real level's logic, so what the tests see comes from
    // the base class.
    explicit ProbeLevel(platform::DisplayObjectContainer* container) { buildScene(container, "lvl8"); }
    using AllLevels::DESTROY_KEYS;
    using AllLevels::HINTS_FUNCITON;
    using AllLevels::KEYS_START;
};

class AllLevelsTest : public LevelFixture {
protected:
    // The level is kept in level_ for the fixture's helpers, and the returned pointer gives the
    // tests the members that ProbeLevel makes public. Both share ownership.
    std::shared_ptr<ProbeLevel> probe()
    {
        auto p = std::make_shared<ProbeLevel>(layer_.get());
        level_ = p;
        return p;
    }
};

TEST_F(AllLevelsTest, FirstHintRequestWithoutStepCallShowsStepZero)
{
    auto level = probe();
    requestHint();
    // Overlay frame 1 is blank and the page of step n is frame n + 2, so step 0 shows on frame 2.
    EXPECT_EQ(hintFrame(), 2);
    EXPECT_EQ(level->HINT, 0);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO) << "the lock stays set until the next step call";
}

// One row per call form: the lock and the overlay before the call, the call, and what it leaves.
TEST_F(AllLevelsTest, HintCallFormsActOnOverlayStepAndLock)
{
    // The lock is PhisicConstants::HINTS_BOO and the step is the level's HINT.
    struct Case {
        const char* what;
        bool shown;   // a hint is on screen (lock set, overlay on the page of step 0)
        int frameOffset, step;
        AllLevels::HintMode mode;
        int frameAfter;
        int hintAfter;
        bool lockAfter;
    };
    // The overlay goes to frameOffset + 2, so offset -1 gives the blank frame 1 and offset 4 gives
    // frame 6. With nothing shown, SHOW_STEP still records the step but leaves the overlay on
    // frame 1.
    const Case cases[] = {
        {"step call hides a shown hint and unlocks", true, -1, 3, AllLevels::STEP_REACHED, 1, 3, false},
        {"step call with nothing shown records the step only", false, -1, 3, AllLevels::STEP_REACHED, 1, 3, false},
        {"closing call hides and locks", true, -1, -1, AllLevels::CLOSING, 1, -1, true},
        {"closing call with nothing shown still locks", false, -1, -1, AllLevels::CLOSING, 1, -1, true},
        {"literal step switches a shown hint", true, 4, 4, AllLevels::SHOW_STEP, 6, 4, true},
        {"literal step with nothing shown leaves the overlay blank", false, 4, 4, AllLevels::SHOW_STEP, 1, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto level = probe();
        if (c.shown) requestHint();
        ASSERT_EQ(hintFrame(), c.shown ? 2 : 1);
        level->HINTS_FUNCITON(c.frameOffset, c.step, c.mode);
        EXPECT_EQ(hintFrame(), c.frameAfter);
        EXPECT_EQ(level->HINT, c.hintAfter);
        EXPECT_EQ(PhisicConstants::HINTS_BOO, c.lockAfter);
        // The lock is static and outlives the level. The fifth row leaves it set and the sixth
        // needs it clear, so each row must end with a fresh stage.
        freshStage();
    }
}

TEST_F(AllLevelsTest, RequestAfterStepCallShowsThatStep)
{
    auto level = probe();
    requestHint();
    // The step call hides the first hint and releases the lock, so the second request can show
    // step 5 on frame 5 + 2 = 7.
    level->HINTS_FUNCITON(-1, 5, AllLevels::STEP_REACHED);
    requestHint();
    EXPECT_EQ(hintFrame(), 7);
    EXPECT_EQ(level->HINT, 5);
}

TEST_F(AllLevelsTest, HintsShownTheLevelsOwnWayBypassTheBaseStep)
{
    auto level = probe();
    // With this flag set, HINTS_FUNCITON changes nothing. Otherwise the call below would record
    // step 7 and release the lock.
    level->HINT_PEREDELAN = true;
    level->HINT = 2;
    PhisicConstants::HINTS_BOO = true;
    level->HINTS_FUNCITON(-1, 7, AllLevels::STEP_REACHED);
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_EQ(level->HINT, 2);
    EXPECT_TRUE(PhisicConstants::HINTS_BOO);
}

TEST_F(AllLevelsTest, KeyNotFoundIsTakenOnceWithItsSoundAndEvent)
{
    auto level = probe();
    // KEYS_START arms the zone z_duck for the key at index 3. While that key is not taken,
    // duck_found rests on frame 1.
    level->KEYS_START(3);
    EXPECT_EQ(frame("duck_found"), 1);
    tap("z_duck");
    EXPECT_EQ(PhisicConstants::KEYS_ARRAY[3], 1);
    EXPECT_EQ(PhisicConstants::KEYS_SUMMA, 1);
    EXPECT_EQ(frame("duck_found"), 2);
    EXPECT_EQ(sounds("PLAY_PROMO"), (std::vector<SoundCall>{{"PLAY_PROMO", 380, "s_gui_duck"}}));
    EXPECT_EQ(events(), (std::vector<std::string>{"TakeKey"}));
    // The tap put the clip on frame 2, so 73 ticks bring it to 75, and the five that follow must
    // not move it.
    ticks(73);
    EXPECT_EQ(frame("duck_found"), 75);
    ticks(5);
    EXPECT_EQ(frame("duck_found"), 75) << "the found key rests on its last stop";

    // A second tap must not count the key again: the sum and the number of events both stay at 1.
    tap("z_duck");
    EXPECT_EQ(PhisicConstants::KEYS_SUMMA, 1);
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(AllLevelsTest, KeyFoundBeforeShowsFoundAndStaysInert)
{
    // The flag and the count are set together, as taking a key would leave them.
    PhisicConstants::KEYS_ARRAY[3] = 1;
    PhisicConstants::KEYS_SUMMA = 1;
    auto level = probe();
    level->KEYS_START(3);
    // A key found earlier skips the animation and shows its final frame at once.
    EXPECT_EQ(frame("duck_found"), 75);
    tap("z_duck");
    EXPECT_EQ(PhisicConstants::KEYS_SUMMA, 1);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(AllLevelsTest, DestroyKeysDisarmsAnUntakenKey)
{
    auto level = probe();
    level->KEYS_START(3);
    auto& zone = at("z_duck");
    ASSERT_TRUE(zone.hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    // Only the listener goes: the zone itself stays in the scene, so it can still be queried and
    // tapped afterwards.
    level->DESTROY_KEYS();
    EXPECT_FALSE(zone.hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    tap("z_duck");
    EXPECT_EQ(PhisicConstants::KEYS_ARRAY[3], 0);
}

TEST_F(AllLevelsTest, KeyIndexOutsideTheTableIsRefused)
{
    auto level = probe();
    // The table has indexes 0 to 9, so these are the nearest numbers outside it. The call throws,
    // and the table must remain untouched.
    for (int n : {-1, 10}) {
        EXPECT_THROW(level->KEYS_START(n), platform::NullReferenceError) << n;
    }
    EXPECT_EQ(PhisicConstants::KEYS_ARRAY, std::vector<int>(10, 0));
}

TEST_F(AllLevelsTest, DestroyRemovesTheSceneFromItsContainer)
{
    auto level = probe();
    ASSERT_EQ(layer_->numChildren(), 1);
    // The local pointer keeps the level object alive, so _sprite can still be read once the scene
    // is gone.
    destroy();
    EXPECT_EQ(layer_->numChildren(), 0);
    EXPECT_EQ(level->_sprite, nullptr);
}

TEST(LevelRegistryTest, CreatesRegisteredClassesByNumber)
{
    // This test does not use the fixture, so it has to restore the defaults, load the library and
    // put a layer on the stage itself before it creates a level.
    PhisicConstants::resetDefaults();
    Zvuki::resetDefaults();
    platform::Runtime::reset(platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate()));
    auto layer = std::make_shared<platform::Sprite>();
    platform::Runtime::get().stage().addChild(layer);
    for (int n : {5, 8, 11, 32}) {
        auto level = createLevel(n, layer.get());
        ASSERT_NE(level, nullptr) << n;
        EXPECT_EQ(level->className(), "Level" + std::to_string(n));
        EXPECT_EQ(level->_sprite->parent(), layer.get());
        // Each level is destroyed before the next is made; the final check for an empty layer
        // depends on it.
        level->destroy();
    }
    // Class numbers run from 1 to 42. The numbers just outside give a null pointer, not an
    // exception, and add nothing to the layer.
    EXPECT_EQ(createLevel(0, layer.get()), nullptr);
    EXPECT_EQ(createLevel(43, layer.get()), nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
}

} // namespace
} // namespace levels_test
