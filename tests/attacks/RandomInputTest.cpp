// Random input over every screen of the game: the main menu, every play position, and the mini-games screen
// once the build registers one. Seeded, so a failure repeats; after every frame the global state must be
// inside its ranges and at most one level or game may be on the stage.
#include "app/runner/Runner.h"
#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "levels/LevelRegistry.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"
#include "shell/MiniGamesRegistry.h"
#include "shell/SaveArray.h"
#include "shell/game61.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <regex>

namespace gnorp {
namespace {

using PC = PhisicConstants;

// One way into the game: a name and what starts it on a fresh world.
struct Entry {
    std::string name;
    std::optional<int> position;             // started as --position does
    // Left empty when set-up already puts the world on the right screen; the player tests it
    // before calling.
    std::function<void(game61&)> start;      // or called on the document after set-up
};

// The main menu, every play position, and the mini-games screen when the build has one.
std::vector<Entry> entries()
{
    // The menu entry has neither position nor start, so play begins wherever a fresh world opens.
    std::vector<Entry> out{{"menu", std::nullopt, {}}};
    for (int p = 1; p <= static_cast<int>(PC::LEVEL_ARRAY.size()); ++p) out.push_back({"position " + std::to_string(p), p, {}});
    // Appended last, so a build without mini-games keeps the same index, and so the same seed, for
    // all the other entries.
    if (miniGamesFactory()) {
        out.push_back({"mini-games", std::nullopt, [](game61& g) {
                           // The handler is called directly with an event made here; nothing is
                           // dispatched through the stage.
                           platform::Event chosen(AllEvents::MINI_GAME_VYBRAN);
                           g.MINIGAME_VYBRAN(chosen);
                       }});
    }
    return out;
}

bool isSceneClip(const platform::DisplayObject& o)
{
    // The whole symbol name must match: "lvl12" counts as a scene, "lvl" or "lvl12_door" does not.
    // The regex is built once because this runs for each visible object twice a frame.
    static const std::regex scene("(lvl|minigame)[0-9]+");
    auto* clip = dynamic_cast<const platform::MovieClip*>(&o);
    return clip && std::regex_match(clip->symbolName(), scene);
}

void collect(const platform::DisplayObjectContainer& c, std::vector<const platform::DisplayObject*>& pressable, int& scenes)
{
    // Depth first, adding to both outputs without clearing them, so the caller resets them. A
    // hidden object takes its whole subtree out of the walk. The collected pointers are borrowed
    // from the tree and must not be used after it changes.
    for (const auto& child : c.children()) {
        if (!child || !child->visible) continue;
        if (isSceneClip(*child)) ++scenes;
        // Only the object itself is judged here. A container with mouse input off or no area of
        // its own is still walked below, so its children can be collected.
        if (child->mouseEnabled && !child->ownStageRect().empty()) pressable.push_back(child.get());
        if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(child.get())) collect(*inner, pressable, scenes);
    }
}

// The first broken invariant of the global state, or "".
std::string brokenInvariant(int scenes)
{
    auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!within(PC::OPENED_LEVELS, 1, 40)) return "OPENED_LEVELS " + std::to_string(PC::OPENED_LEVELS);
    if (!within(PC::CURRENT_LEVEL, 0, 42)) return "CURRENT_LEVEL " + std::to_string(PC::CURRENT_LEVEL);
    // Sizes are checked before the elements, since a loop over an empty or short array would pass
    // unnoticed.
    if (PC::HI_SCORES.size() != 42) return "HI_SCORES has " + std::to_string(PC::HI_SCORES.size()) + " entries";
    for (int s : PC::HI_SCORES) {
        if (!within(s, 0, savearray::kMaxScore)) return "a score of " + std::to_string(s);
    }
    // The bound follows from the score check above: 42 entries of at most kMaxScore each.
    if (!within(PC::SUM_SCORES, 0, 42 * savearray::kMaxScore)) return "SUM_SCORES " + std::to_string(PC::SUM_SCORES);
    if (!within(PC::LEVEL_TIME, 0, 6000)) return "LEVEL_TIME " + std::to_string(PC::LEVEL_TIME);
    if (PC::HINTS_INT < 0) return "HINTS_INT " + std::to_string(PC::HINTS_INT);
    if (PC::KEYS_ARRAY.size() != 10) return "KEYS_ARRAY has " + std::to_string(PC::KEYS_ARRAY.size()) + " entries";
    for (int k : PC::KEYS_ARRAY) {
        if (!within(k, 0, 1)) return "a key of " + std::to_string(k);
    }
    // Ten keys of 0 or 1 can add up to 10 at most.
    if (!within(PC::KEYS_SUMMA, 0, 10)) return "KEYS_SUMMA " + std::to_string(PC::KEYS_SUMMA);
    if (PC::GNORPARS < 0) return "GNORPARS " + std::to_string(PC::GNORPARS);
    if (PC::M_ARRAY_SCORE.size() != 4 || PC::M_ARRAY_LEVEL.size() != 4) return "mini-game arrays of the wrong size";
    for (int e : PC::M_ARRAY_SCORE) {
        if (e < 0) return "mini-game earnings of " + std::to_string(e);
    }
    for (int l : PC::M_ARRAY_LEVEL) {
        if (!within(l, 0, 3)) return "a mini-game step of " + std::to_string(l);
    }
    if (!within(PC::_opened_L, 0, 4)) return "_opened_L " + std::to_string(PC::_opened_L);
    if (!within(PC::LANGUAGE_GAME, 0, 15)) return "LANGUAGE_GAME " + std::to_string(PC::LANGUAGE_GAME);
    if (PC::AR_FRIENDS.size() > static_cast<std::size_t>(savearray::kMaxFriends)) return "a friend list too long";
    // None is fine, as on a menu; two means one scene was still visible when another came up.
    if (scenes > 1) return std::to_string(scenes) + " levels or games on the stage";
    return {};
}

struct Figures {
    std::uint64_t frames = 0, inputs = 0, errors = 0, saves = 0;
};

// Plays one entry for `frames` frames of random input; fails the test at the first broken invariant.
void playRandomly(const Entry& entry, std::uint64_t seed, int frames, Figures& figures)
{
    SCOPED_TRACE(entry.name + ", seed " + std::to_string(seed));
    Options options;
    options.seed = seed;
    options.position = entry.position;
    // Declared before the world, whose trace callback holds a reference to it, so it is destroyed
    // after the world.
    std::vector<std::string> errors;
    // Loaded from disk once for the whole run; the lambda passed to each world returns a copy.
    static const platform::AssetLibrary library = platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate());
    World world(
        options, RunKind::Scripted,
        [&](const platform::TraceObject& line) {
            if (line.contains("error")) errors.push_back(line.dump());
            if (line.contains("save")) ++figures.saves;
        },
        {}, [] { return library; });
    auto* game = dynamic_cast<game61*>(world.document().get());
    // A fatal assertion only returns from this function, which is why the test's loop asks
    // HasFatalFailure after each entry.
    ASSERT_NE(game, nullptr);
    if (entry.start) entry.start(*game);

    auto& rt = world.runtime();
    std::mt19937_64 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pointIn = [&](const platform::Rect& r) {
        // Braces fix the order of the two draws, x before y. With parentheses the compiler could
        // choose, and one seed could give different points.
        return platform::Point{std::uniform_real_distribution<double>(r.x, r.x + r.width)(rng),
                               std::uniform_real_distribution<double>(r.y, r.y + r.height)(rng)};
    };
    const platform::Rect stage{0, 0, static_cast<double>(rt.stage().stageWidth()), static_cast<double>(rt.stage().stageHeight())};

    for (int f = 0; f < frames; ++f) {
        // Gathered afresh each frame, because the last tick may have removed objects.
        std::vector<const platform::DisplayObject*> pressable;
        int scenes = 0;
        collect(rt.stage(), pressable, scenes);
        if (chance(0.3)) {
            ++figures.inputs;
            // Mostly what the screen offers, sometimes anywhere; a press, a drag, or a focus change.
            const platform::Point p = !pressable.empty() && chance(0.8)
                                          ? pointIn(pressable[rng() % pressable.size()]->ownStageRect())
                                          : pointIn(stage);
            // One draw picks the input: 60% click, 15% press, 15% move, 5% release, 5% focus
            // change. For example 0.8 fails the first two tests and becomes a move.
            const double kind = std::uniform_real_distribution<double>(0, 1)(rng);
            if (kind < 0.6) {
                rt.mouseDown(p.x, p.y);
                rt.mouseUp(p.x, p.y);
            } else if (kind < 0.75) {
                // No release follows, so the button stays down into later frames and a later move
                // becomes a drag.
                rt.mouseDown(p.x, p.y);
            } else if (kind < 0.9) {
                const platform::Point to = pointIn(stage);
                rt.mouseMove(to.x, to.y);
                if (chance(0.5)) rt.mouseUp(to.x, to.y);
            } else if (kind < 0.95) {
                // This may come without any press before it, which the game has to bear too.
                rt.mouseUp(p.x, p.y);
            } else {
                rt.deactivate();
                rt.activate();
            }
        }
        rt.tick();
        if (rt.stage().frameRate <= 0) rt.idle(1000.0 / 24);
        ++figures.frames;
        // The assignment in the argument zeroes the count from before the tick. The list merely
        // grows and is not read again this frame.
        collect(rt.stage(), pressable, scenes = 0);
        const std::string broken = brokenInvariant(scenes);
        ASSERT_EQ(broken, "") << "after frame " << f + 1;
    }
    figures.errors += errors.size();
    // Reached only if every frame kept the invariants. These failures are not fatal, so each error
    // is listed and the next entry still plays.
    for (const auto& e : errors) ADD_FAILURE() << "runtime error during random input: " << e;
}

TEST(RandomInput, EveryScreenKeepsTheGlobalStateInItsRanges)
{
    // Bounded to a few seconds, also under the sanitizers; GNORP_RANDOM_FRAMES plays longer runs by hand.
#if defined(__SANITIZE_ADDRESS__)
    int frames = 80;
#else
    int frames = 150;
#endif
    // Text that is not a number reads as 0 and is raised to one frame.
    if (const char* more = std::getenv("GNORP_RANDOM_FRAMES")) frames = std::max(1, std::atoi(more));
    Figures figures;
    const auto started = std::chrono::steady_clock::now();
    const auto all = entries();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The seed follows the index: the menu gets 1000, position 3 gets 1003. Entries without a
        // position play four times as long, 600 frames instead of 150.
        playRandomly(all[i], 1000 + i, all[i].position ? frames : frames * 4, figures);
        if (HasFatalFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("random input: %zu screens, %llu frames, %llu inputs, %llu saves, %llu runtime errors in %.2f s\n",
                all.size(), static_cast<unsigned long long>(figures.frames), static_cast<unsigned long long>(figures.inputs),
                static_cast<unsigned long long>(figures.saves), static_cast<unsigned long long>(figures.errors), seconds);
    RecordProperty("frames", static_cast<int>(figures.frames));
    RecordProperty("inputs", static_cast<int>(figures.inputs));
}

} // namespace
} // namespace gnorp
