// Every registered level against its scene from the asset library, as the level class relies on it: the
// children it reaches by name, the rows of its tables, its hint overlay and its hidden key. The checks read
// what the class and the library hold, so a level added to the registry is covered without new code.
#include "LevelFixture.h"

#include "core/PhisicConstants.h"

#include <algorithm>
#include <map>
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
        std::map<std::string, int> missing;   // name -> the first frame without it
        std::set<std::string> below;          // symbols of named children, on any frame
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            for (const auto& child : clip->children()) {
                if (child->name.empty()) continue;
                if (f == 1) onFirst.push_back(child->name);
                if (const auto* c = child->clipOrNull(); c && c->symbol()) below.insert(c->symbolName());
            }
            for (const auto& name : onFirst) {
                if (!clip->getChildByName(name)) missing.try_emplace(name, f);
            }
        }
        layer_->removeChild(clip);
        for (const auto& [name, f] : missing) ADD_FAILURE() << symbol << " has no " << name << " on frame " << f;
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
    freshStage();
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

// While the level is idle, the scene and every clip the level reaches by name stay on the frame they were
// built on, or play once to their last frame and rest there (a mouth or a spill that plays as the scene
// appears). A clip whose class lacks the stop it should rest on (a pose, a fade, the hint overlay, the scene)
// would run through its states unasked, stop on one of them, or loop. Decoration without a name may loop.
TEST_P(LevelScenesTest, NamedClipsStayAtRestWhileTheLevelIsIdle)
{
    start(GetParam());
    std::vector<std::pair<std::string, platform::MovieClip*>> clips{{scene().symbolName(), &scene()}};
    namedClips(scene(), "", clips);
    std::vector<int> built;
    int longest = 1;
    for (const auto& [path, clip] : clips) {
        built.push_back(clip->currentFrame());
        longest = std::max(longest, clip->totalFrames());
    }
    ticks(longest + 2);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& [path, clip] = clips[i];
        const bool playedOnce = clip->currentFrame() == clip->totalFrames() && !clip->isPlaying();
        EXPECT_TRUE(clip->currentFrame() == built[i] || playedOnce)
            << path << " (" << clip->symbolName() << ") went from frame " << built[i] << " to "
            << clip->currentFrame() << " while the level was idle";
        EXPECT_TRUE(clip->totalFrames() == 1 || !clip->isPlaying()) << path << " still plays";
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
            const auto taken = std::find_if(zones.begin(), zones.end(), [&](const auto* zone) {
                const platform::Rect r = zone->ownStageRect();
                const auto* hit = platform::Runtime::get().hitTarget(r.x + r.width / 2, r.y + r.height / 2);
                return hit && over->contains(*hit);
            });
            if (taken == zones.end()) continue;
            ADD_FAILURE() << child->name << " on its frame " << f << " takes the presses of " << (*taken)->name;
            break;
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
