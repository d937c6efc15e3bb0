// Every registered level, started as the shell starts a play position (under the real in-level overlay and
// banner): its outcomes are final, its teardown is safe at every checkpoint of its table, and a player can
// reach every zone it arms at the start. A level added to the registry is covered here without new code.
#include "LevelFixture.h"

#include "platform/Document.h"
#include "platform/Extensions.h"
#include "platform/FrameName.h"
#include "shell/NadpisiNaUrovne.h"
#include "shell/game61.h"

#include <algorithm>
#include <filesystem>

namespace levels_test {
namespace {

// The play positions whose level class is registered, with the class number.
struct Position {
    int position;
    int levelClass;
};

std::vector<Position> registeredPositions()
{
    const auto classes = registeredLevels();
    std::vector<Position> out;
    for (std::size_t i = 0; i < PhisicConstants::LEVEL_ARRAY.size(); ++i) {
        const int levelClass = PhisicConstants::LEVEL_ARRAY[i];
        if (std::find(classes.begin(), classes.end(), levelClass) != classes.end()) {
            out.push_back({static_cast<int>(i) + 1, levelClass});
        }
    }
    return out;
}

bool overlaps(const platform::Rect& a, const platform::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool isOutcome(const std::string& ev)
{
    return ev == "Win" || ev == "Loose";
}

// Level classes that win on a tap rather than at a checkpoint: their table holds only the LOOSE ending.
bool winsOnATap(int levelClass)
{
    constexpr int classes[] = {1};
    return std::find(std::begin(classes), std::end(classes), levelClass) != std::end(classes);
}

class RegistryTest : public LevelFixture, public ::testing::WithParamInterface<Position> {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        store_ = std::filesystem::temp_directory_path() / ("gnorp-registry-" + std::to_string(::getpid()));
        std::filesystem::create_directories(store_);
        platform::Runtime::get().setStoreDirectory(store_);
    }

    void TearDown() override
    {
        LevelFixture::TearDown();
        std::filesystem::remove_all(store_);
    }

    // The game's document built and the position started, as `gnorp play --position N` does.
    void startPosition()
    {
        auto& hooks = platform::documentHooks();
        ASSERT_TRUE(hooks.createDocument && hooks.startPosition);
        hooks.resetGameState();
        auto document = hooks.createDocument();
        platform::Runtime::get().stage().addChild(document);
        hooks.startPosition(GetParam().position);
        game_ = std::dynamic_pointer_cast<game61>(document);
        ASSERT_TRUE(game_ && game_->_LEVEL) << "position " << GetParam().position << " started no level";
        level_ = game_->_LEVEL;
    }

    std::vector<std::string> outcomes() const
    {
        auto ev = events();
        ev.erase(std::remove_if(ev.begin(), ev.end(), [](const auto& e) { return !isOutcome(e); }), ev.end());
        return ev;
    }

    // Starts the level afresh, on a fresh stage, with the counter one frame before `at`, and ticks once, so
    // the checkpoint acts; returns the outcomes it raised. The rest of the scene is in its start state, not the
    // sequence's: errors the checkpoint raises on it are dropped with the trace, only what follows is judged.
    std::vector<std::string> reachCheckpoint(int at)
    {
        freshStage();
        startPosition();
        level_->otchet = at - 1;
        ticks(1);
        auto raised = outcomes();
        clearTrace();
        return raised;
    }

    std::filesystem::path store_;
    std::shared_ptr<game61> game_;
};

// Two rows may act at one value (a clock and a closing move); two outcomes may not, which the outcome test
// below checks at every value.
TEST_P(RegistryTest, EveryCheckpointCanBeReached)
{
    startPosition();
    const auto values = level_->checkpointValues();
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](int v) { return v > 1; }))
        << "a checkpoint below 2 can never be reached: the counter is advanced before it is compared";
}

// Once the level has raised WIN or LOOSE, nothing it still holds may raise another over the shell's next
// screen, and it no longer listens for frames.
TEST_P(RegistryTest, AnOutcomeIsTheLastOneAndStopsTheFrameHandler)
{
    startPosition();
    const auto values = level_->checkpointValues();
    const int last = values.empty() ? 0 : values.back();
    int endings = 0;
    for (int at : values) {
        SCOPED_TRACE("checkpoint " + std::to_string(at));
        const auto raised = reachCheckpoint(at);
        EXPECT_LE(raised.size(), 1u) << "two outcomes on one frame";
        if (raised.empty()) continue;
        ++endings;
        const auto& scene = *level_->_sprite;
        ticks(std::max(0, last - at) + 50);
        EXPECT_EQ(outcomes(), std::vector<std::string>{}) << "a second outcome after the first";
        EXPECT_FALSE(scene.hasEventListener(platform::Event::ENTER_FRAME)) << "render1 still listens";
        clearTrace();
    }
    EXPECT_GE(endings, winsOnATap(GetParam().levelClass) ? 1 : 2)
        << "every level has a WIN and a LOOSE ending in its table (or a tap ends it)";
}

TEST_P(RegistryTest, TeardownAtEveryCheckpointIsClean)
{
    startPosition();
    for (int at : level_->checkpointValues()) {
        SCOPED_TRACE("checkpoint " + std::to_string(at));
        reachCheckpoint(at);
        auto scene = level_->_sprite;
        destroy();
        EXPECT_EQ(level_->_sprite, nullptr);
        EXPECT_EQ(scene->parent(), nullptr) << "the scene left its layer";
        EXPECT_FALSE(scene->hasEventListener(platform::Event::ENTER_FRAME));
        ticks(5);
        EXPECT_EQ(outcomes(), std::vector<std::string>{}) << "the level acted after its teardown";
        // Teardown errors fail the test in the fixture's TearDown (and at the next row's SetUp).
        for (const auto& line : traceLines()) EXPECT_FALSE(line.contains("error")) << line.dump();
        clearTrace();
    }
}

// Walks the scene for what answers presses at the start: the armed zones, the key, drag handles.
void collectLive(platform::DisplayObject& node, bool isScene, std::vector<platform::DisplayObject*>& out)
{
    if (!node.visible) return;
    const bool live = node.hasEventListener(platform::MouseEvent::MOUSE_DOWN) ||
                      node.hasEventListener(platform::MouseEvent::MOUSE_UP);
    if (live && !isScene) out.push_back(&node);
    if (auto* container = node.containerOrNull()) {
        for (const auto& child : container->children()) collectLive(*child, false, out);
    }
}

TEST_P(RegistryTest, ZonesLiveAtTheStartCanBePressedUnderTheOverlayAndBanner)
{
    startPosition();
    std::vector<platform::DisplayObject*> zones;
    collectLive(*level_->_sprite, true, zones);
    // A scene that is itself the first button (a tap anywhere starts the level) needs no zone.
    const bool sceneIsAButton = level_->_sprite->hasEventListener(platform::MouseEvent::MOUSE_DOWN);
    ASSERT_FALSE(zones.empty() && !sceneIsAButton) << "the level starts with nothing to press";

    std::vector<platform::DisplayObject*> buttons;
    collectLive(*game_->_gameMenu->menu, true, buttons);
    ASSERT_FALSE(buttons.empty());
    const platform::Rect banner = platform::Runtime::get().admob().bannerRect();
    ASSERT_GT(banner.width, 0) << "a level runs with the banner shown";

    for (auto* zone : zones) {
        SCOPED_TRACE(zone->name);
        const platform::Rect r = zone->ownStageRect();
        ASSERT_FALSE(r.empty());
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        const auto* hit = platform::Runtime::get().hitTarget(cx, cy);
        EXPECT_TRUE(hit == zone || (hit && zone->containerOrNull() && zone->containerOrNull()->contains(*hit)))
            << "a press on its centre reaches " << (hit ? hit->name : std::string("nothing"));
        EXPECT_FALSE(overlaps(r, banner)) << "under the banner";
        for (auto* button : buttons) {
            EXPECT_FALSE(overlaps(r, button->ownStageRect())) << "under the overlay's " << button->name;
        }
    }
}

// The game's own registrations (shell, levels, mini-games) against the library it ships with.
class SymbolClassesTest : public LevelFixture {};

TEST_F(SymbolClassesTest, EveryRegisteredClassMatchesTheLibrary)
{
    EXPECT_EQ(platform::SymbolClasses::problems(library()), std::vector<std::string>{});
}

TEST_F(SymbolClassesTest, EveryNamedFrameIsInTheLibrary)
{
    EXPECT_EQ(platform::FrameName::problems(library()), std::vector<std::string>{});
}

// A class acts (and stops) on the frames it has scripts for; a script past the symbol's last frame never runs,
// so the clip plays on where the class means it to stop.
TEST_F(SymbolClassesTest, EveryScriptedFrameIsAFrameOfItsSymbol)
{
    for (const auto& name : platform::SymbolClasses::names()) {
        if (!library().symbol(name)) continue;   // reported by the check above
        auto clip = onStage(name);
        for (int frame : clip->scriptedFrames()) {
            EXPECT_TRUE(frame >= 1 && frame <= clip->totalFrames())
                << name << ": a script on frame " << frame << " of " << clip->totalFrames();
        }
        layer_->removeChild(clip);
    }
}

std::string positionName(const ::testing::TestParamInfo<Position>& info)
{
    return "p" + std::to_string(info.param.position) + "_Level" + std::to_string(info.param.levelClass);
}

INSTANTIATE_TEST_SUITE_P(Registered, RegistryTest, ::testing::ValuesIn(registeredPositions()), positionName);

} // namespace
} // namespace levels_test
