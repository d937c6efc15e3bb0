// Every registered level against its scene from the asset library, as the level class relies on it: the
// children it reaches by name, the rows of its tables, its hint overlay and its hidden key. The checks read
// what the class and the library hold, so a level added to the registry is covered without new code.
#include "LevelFixture.h"

#include "core/PhisicConstants.h"

#include <algorithm>
#include <set>

namespace levels_test {
namespace {

class LevelScenesTest : public LevelFixture, public ::testing::WithParamInterface<int> {
protected:
    // A symbol and, below it, the symbols of its named children, each built alone: a named child on the
    // symbol's first frame is there on every frame, so a level reaches it whatever frame the symbol shows
    // (teardown, late checkpoints). A child placed later is reached only once the level has sent the symbol
    // to its frame; its own children are walked all the same.
    void expectNamedChildrenOnEveryFrame(const std::string& symbol, std::set<std::string>& walked)
    {
        if (!walked.insert(symbol).second) return;
        auto clip = onStage(symbol);
        std::vector<std::string> onFirst;
        std::set<std::string> below;   // symbols of named children, on any frame
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            for (const auto& child : clip->children()) {
                if (child->name.empty()) continue;
                if (f == 1) onFirst.push_back(child->name);
                if (const auto* c = child->clipOrNull(); c && c->symbol()) below.insert(c->symbolName());
            }
            for (const auto& name : onFirst) {
                EXPECT_NE(clip->getChildByName(name), nullptr) << symbol << " frame " << f << " has no " << name;
            }
        }
        layer_->removeChild(clip);
        for (const auto& s : below) expectNamedChildrenOnEveryFrame(s, walked);
    }
};

TEST_P(LevelScenesTest, NamedChildrenLiveOnEveryFrameOfTheirParent)
{
    start(GetParam());
    std::set<std::string> walked;
    expectNamedChildrenOnEveryFrame(scene().symbolName(), walked);
}

// Every zone row names a child of the scene and is listed once; every counter row runs its own counter (not
// the sequence counter, which render1 advances already) to a value it can reach.
TEST_P(LevelScenesTest, TableRowsNameWhatTheSceneHoldsOnce)
{
    start(GetParam());
    const auto& zones = level_->zoneTable();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const auto& row = zones[i];
        if (!row.path.empty()) {
            EXPECT_NO_THROW(at(row.path)) << "no child " << row.path << " in scene " << scene().symbolName();
        }
        for (std::size_t k = 0; k < i; ++k) {
            EXPECT_FALSE(zones[k].path == row.path && zones[k].handler == row.handler && zones[k].on == row.on)
                << "zone rows " << k << " and " << i << " repeat " << (row.path.empty() ? "the scene" : row.path);
        }
    }
    const auto& counters = level_->counterTable();
    for (std::size_t i = 0; i < counters.size(); ++i) {
        SCOPED_TRACE("counter row " + std::to_string(i));
        EXPECT_NE(counters[i].counter, &level_->otchet) << "the sequence counter would advance twice a frame";
        EXPECT_GE(counters[i].endsAt, 2) << "a counter is advanced before it is compared: it never ends";
        for (std::size_t k = 0; k < i; ++k) EXPECT_NE(counters[k].counter, counters[i].counter) << "row " << k;
    }
}

// The overlay is blank and at rest until a hint is asked for; the first request shows a page; no page takes
// the presses meant for what lies under it.
TEST_P(LevelScenesTest, HintPagesShowOnRequestAndLetPressesThrough)
{
    start(GetParam());
    if (level_->HINT_PEREDELAN) GTEST_SKIP() << "the level shows hints on its own clips";
    auto& hint = clip("hint");
    ticks(hint.totalFrames() + 2);
    EXPECT_EQ(hint.currentFrame(), 1) << "the overlay moved on its own";
    EXPECT_TRUE(hint.stageBounds().empty()) << "the overlay shows something before a request";
    requestHint();
    EXPECT_FALSE(hint.stageBounds().empty()) << "the first request shows no page";
    for (int f = 2; f <= hint.totalFrames(); ++f) {
        hint.gotoAndStop(f);
        const platform::Rect r = hint.stageBounds();
        if (r.empty()) continue;
        const auto* hit = platform::Runtime::get().hitTarget(r.x + r.width / 2, r.y + r.height / 2);
        EXPECT_TRUE(hit && !hint.contains(*hit)) << "frame " << f << ": the page takes the press at its middle";
    }
}

// Taking the key plays its find and rests on the frame a level started with the key already found shows.
TEST_P(LevelScenesTest, ATakenKeyRestsWhereAFoundKeyIsShown)
{
    start(GetParam());
    if (!scene().getChildByName("z_duck")) GTEST_SKIP() << "no hidden key in this level";
    auto& found = clip("duck_found");
    EXPECT_EQ(found.currentFrame(), 1) << "shown found before it is taken";
    tap("z_duck");
    ASSERT_EQ(events(), std::vector<std::string>{"TakeKey"});
    ticks(found.totalFrames() + 2);
    const int rest = found.currentFrame();
    EXPECT_FALSE(found.isPlaying()) << "the find does not come to rest";
    EXPECT_NE(rest, 1) << "the find ends looking as before it";

    const int key = level_->_keyNumber;
    level_->destroy();
    SetUp();
    PhisicConstants::KEYS_ARRAY[key] = 1;
    start(GetParam());
    ticks(2);
    EXPECT_EQ(clip("duck_found").currentFrame(), rest);
}

// Walks the scene for its named clips, by their dotted paths.
void namedClips(platform::DisplayObjectContainer& node, const std::string& path,
                std::vector<std::pair<std::string, platform::MovieClip*>>& out)
{
    for (const auto& child : node.children()) {
        if (child->name.empty()) continue;
        const std::string at = path.empty() ? child->name : path + "." + child->name;
        if (auto* clip = child->clipOrNull()) {
            out.push_back({at, clip});
            namedClips(*clip, at, out);
        }
    }
}

// While the level is idle the scene stays on the frame it was built on, and every clip the level reaches by
// name comes to rest within its length: a clip whose class lacks the stop it should rest on (a pose, a
// person, the scene) would run through its states unasked, or loop. Decoration without a name may loop.
TEST_P(LevelScenesTest, NamedClipsComeToRestWhileTheLevelIsIdle)
{
    start(GetParam());
    std::vector<std::pair<std::string, platform::MovieClip*>> clips;
    namedClips(scene(), "", clips);
    int longest = scene().totalFrames();
    for (const auto& [path, clip] : clips) longest = std::max(longest, clip->totalFrames());
    const int built = scene().currentFrame();
    ticks(longest + 2);
    EXPECT_EQ(scene().currentFrame(), built) << "the scene moved while the level was idle";
    for (const auto& [path, clip] : clips) {
        EXPECT_TRUE(clip->totalFrames() == 1 || !clip->isPlaying())
            << path << " (" << clip->symbolName() << ") still plays while the level is idle";
    }
}

// A clip of the scene that is no zone (a flash, a fade, a spell cloud, a person) never takes the press meant
// for a zone it lies over, on any of its frames.
TEST_P(LevelScenesTest, WhatLiesOverAZoneLetsItsPressesThrough)
{
    start(GetParam());
    std::vector<platform::DisplayObject*> zones;
    for (const auto& row : level_->zoneTable()) {
        if (!row.path.empty()) zones.push_back(&at(row.path));
    }
    if (auto duck = scene().getChildByName("z_duck")) zones.push_back(duck.get());
    for (const auto& child : scene().children()) {
        auto* over = child->clipOrNull();
        if (!over || child->name.empty()) continue;
        const bool holdsAZone =
            std::any_of(zones.begin(), zones.end(), [&](const auto* z) { return over->contains(*z); });
        if (holdsAZone) continue;
        const int shown = over->currentFrame();
        for (int f = 1; f <= over->totalFrames(); ++f) {
            over->gotoAndStop(f);
            for (const auto* zone : zones) {
                const platform::Rect r = zone->ownStageRect();
                const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
                const auto* hit = platform::Runtime::get().hitTarget(cx, cy);
                EXPECT_FALSE(hit && over->contains(*hit))
                    << child->name << " frame " << f << " takes the presses of " << zone->name << " (" << hit->name << ")";
            }
        }
        over->gotoAndStop(shown);
    }
}

std::string levelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Registered, LevelScenesTest, ::testing::ValuesIn(registeredLevels()), levelName);

} // namespace
} // namespace levels_test
