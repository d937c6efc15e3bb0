// The motion check over the golden runs of the drawn scenes: each run is played in-process and the stage
// drawn small every 2 ticks from each input until the outcome; the pictures are compared region by region.
// A fault is a bare swap (a region that changes in one sampled step, with no change in the step before nor
// in the steps after: a state shown without its in-betweens) or a stage that stands still for more than 25
// ticks between the deciding input and the outcome. A level run is of a drawn scene when its outcome comes
// from a level whose scene clip names a picture, so a scene is checked from the day it is drawn; a mini-game
// run is checked round by round, each from its first input to its result.
#include "app/runner/Runner.h"
#include "platform/Assets.h"
#include "platform/Runtime.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/testing/BuildPaths.h"
#include "TestFonts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace gnorp {
namespace {

namespace fs = std::filesystem;
namespace psdl = platform::sdl;

// ---- the pictures and their regions ---------------------------------------------------------------------

// The stage drawn at a quarter of its size; the regions cover the scene between the top strip (56 units) and
// the banner (from 678), in cells of 128 x 104 stage units.
constexpr int kWidth = 256, kHeight = 192;
constexpr int kTop = 14, kBottom = 170;   // rows of the scene in the picture
constexpr int kColumns = 8, kRows = 6;
constexpr int kCellW = kWidth / kColumns, kCellH = (kBottom - kTop) / kRows;
constexpr int kCells = kColumns * kRows;

// A pixel has changed when a channel moved by more than this: smaller steps are edge shading of a slow drift.
constexpr int kPixelTolerance = 24;
// A region has changed in a step when at least this many of its pixels have: fewer are the edge of a slow
// breath crossing a pixel.
constexpr int kRegionPixels = 12;
// A change of state that reads at this size changes at least this many (about 5 % of a region): smaller ones,
// a blink (about 30) or a counter's digit, are details, not states.
constexpr int kStatePixels = 40;

// A region by its stage rectangle: "(128,368)-(256,472)".
std::string regionName(int cell)
{
    const int x = (cell % kColumns) * 128, y = 56 + (cell / kColumns) * 104;
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")-(" + std::to_string(x + 128) + "," +
           std::to_string(y + 104) + ")";
}

// What changed between two pictures: the changed pixels of each region.
struct Change {
    std::array<int, kCells> pixels{};
    bool any() const
    {
        return std::any_of(pixels.begin(), pixels.end(), [](int n) { return n > 0; });
    }
    bool in(int cell) const { return pixels[std::size_t(cell)] >= kRegionPixels; }
    bool ofState(int cell) const { return pixels[std::size_t(cell)] >= kStatePixels; }
};

// The pixels of a region that differ between two pictures, counted up to `enough`.
int changedPixels(const psdl::Image& a, const psdl::Image& b, int cell, int enough = kCellW * kCellH)
{
    const int x0 = (cell % kColumns) * kCellW, y0 = kTop + (cell / kColumns) * kCellH;
    int n = 0;
    for (int y = y0; y < y0 + kCellH && n < enough; ++y) {
        const std::uint8_t* pa = &a.rgba[(std::size_t(y) * kWidth + x0) * 4];
        const std::uint8_t* pb = &b.rgba[(std::size_t(y) * kWidth + x0) * 4];
        for (int x = 0; x < kCellW; ++x, pa += 4, pb += 4) {
            n += std::max({std::abs(pa[0] - pb[0]), std::abs(pa[1] - pb[1]), std::abs(pa[2] - pb[2])}) > kPixelTolerance;
        }
    }
    return n;
}

Change compare(const psdl::Image& a, const psdl::Image& b)
{
    Change c;
    for (int cell = 0; cell < kCells; ++cell) c.pixels[std::size_t(cell)] = changedPixels(a, b, cell);
    return c;
}

// ---- the faults -----------------------------------------------------------------------------------------

// Every picture of a run by tick.
using Shown = std::map<std::uint64_t, psdl::Image>;

// The pictures of one stretch of a run: from 2 ticks before an input to the next input or the outcome, one
// every 2 ticks. `outro` when it ends at the outcome.
struct Stretch {
    std::vector<std::uint64_t> ticks;   // the first is the picture before the input's
    bool outro = false;
    std::vector<Change> steps;          // steps[i]: from ticks[i] to ticks[i + 1]
};

Stretch stretchOf(std::vector<std::uint64_t> ticks, bool outro, const Shown& shown)
{
    Stretch s{std::move(ticks), outro, {}};
    for (std::size_t i = 0; i + 1 < s.ticks.size(); ++i) s.steps.push_back(compare(shown.at(s.ticks[i]), shown.at(s.ticks[i + 1])));
    return s;
}

enum class Kind { Swap, Still };

struct Fault {
    Kind kind;
    std::uint64_t tick;   // a bare swap: the picture after it; stillness: the first still picture
    std::string what;
};

// Steps after a change in which the region must change again for the change to be part of a movement: 3
// steps, 6 ticks. A drawn sequence holds a drawing at most 4 ticks; a blink closes the eyes for 2 to 4.
constexpr std::size_t kStepsAfter = 3;
constexpr std::uint64_t kStillTicks = 25;

// Whether the region's change in step k of the stretch is one step of a loop (a blink, a sway held on
// drawings): within the stretch, with no input between, what it showed before comes back later or what it
// shows after was shown already. "Comes back" allows for a slow drift of the whole: the picture is three times
// nearer the one it returns to than the change was wide. A pose that an input changes back is no loop.
bool loops(const Stretch& s, const Shown& shown, int cell, std::size_t k)
{
    const psdl::Image &before = shown.at(s.ticks[k]), &after = shown.at(s.ticks[k + 1]);
    const int near = (s.steps[k].pixels[std::size_t(cell)] + 2) / 3;
    for (std::size_t i = 0; i < s.ticks.size(); ++i) {
        if (i > k + 1 && changedPixels(before, shown.at(s.ticks[i]), cell, near) < near) return true;
        if (i < k && changedPixels(after, shown.at(s.ticks[i]), cell, near) < near) return true;
    }
    return false;
}

// Whether step k of the stretch shows something new: a region changes to a picture it showed nowhere up to the
// input. The idle loops of a scene waiting for the input (a breath, a blink) show again what they showed; what
// the input set going, a reaction's loop included, is new.
bool showsSomethingNew(const Stretch& s, const Shown& shown, std::size_t k)
{
    const psdl::Image& now = shown.at(s.ticks[k + 1]);
    for (int cell = 0; cell < kCells; ++cell) {
        if (s.steps[k].pixels[std::size_t(cell)] == 0) continue;
        const bool seen = std::any_of(shown.begin(), shown.upper_bound(s.ticks[1]), [&](const auto& earlier) {
            return changedPixels(now, earlier.second, cell, kRegionPixels) < kRegionPixels;
        });
        if (!seen) return true;
    }
    return false;
}

std::vector<Fault> faultsOf(const Stretch& s, const Shown& shown)
{
    std::vector<Fault> faults;
    const std::size_t n = s.steps.size();
    // Step 0 leads up to the input's picture; swaps are looked for from the input's own step on, where all the
    // steps after it are in the stretch.
    for (std::size_t k = 1; k + kStepsAfter < n; ++k) {
        std::vector<int> swapped;
        for (int cell = 0; cell < kCells; ++cell) {
            if (!s.steps[k].ofState(cell) || s.steps[k - 1].in(cell)) continue;
            bool moves = false;
            for (std::size_t j = k + 1; j <= k + kStepsAfter; ++j) moves = moves || s.steps[j].in(cell);
            if (!moves && !loops(s, shown, cell, k)) swapped.push_back(cell);
        }
        if (swapped.empty()) continue;
        std::string regions;
        for (int cell : swapped) regions += (regions.empty() ? "" : ", ") + regionName(cell);
        faults.push_back({Kind::Swap, s.ticks[k + 1], "a bare swap from tick " + std::to_string(s.ticks[k]) + " to " +
                                              std::to_string(s.ticks[k + 1]) + " (nothing changes there in the 2 " +
                                              "ticks before nor the " + std::to_string(2 * kStepsAfter) +
                                              " after) in " + regions});
    }
    if (!s.outro) return faults;
    // Stillness: more than 25 ticks from the input's picture, or from something new, to the next new thing.
    std::uint64_t lastNew = s.ticks[1];
    for (std::size_t k = 1; k < n; ++k) {
        if (!showsSomethingNew(s, shown, k)) continue;
        if (s.ticks[k] - lastNew > kStillTicks) {
            faults.push_back({Kind::Still, lastNew, "the stage stands still from tick " + std::to_string(lastNew) +
                                                        " to " + std::to_string(s.ticks[k]) + " (" +
                                                        std::to_string(s.ticks[k] - lastNew) +
                                                        " ticks of nothing new, idle loops at most) before it goes " +
                                                        "on at tick " + std::to_string(s.ticks[k + 1])});
        }
        lastNew = s.ticks[k + 1];
    }
    return faults;
}

// ---- playing a golden run -------------------------------------------------------------------------------

const fs::path kPlays = fs::path(platform::testing::sourceDir()) / "tests" / "plays";

const platform::AssetLibrary& library()
{
    static const platform::AssetLibrary lib = platform::AssetLibrary::loadDirectory(platform::AssetLibrary::locate());
    return lib;
}

// A round of a run: the ticks at which inputs came in it, each once, and its outcome.
struct Round {
    std::vector<std::uint64_t> inputs;
    std::uint64_t outcome = 0;
};

struct Outline {
    std::vector<Round> rounds;
    std::string level;   // a level run's: the class the outcome came from
};

// Whether the run plays a mini-game: then each round is checked from its first input (the field is live from
// the round's start) to its result, the win or fail sound; a level run is checked from the start to its win
// or fail.
bool playsMinigame(const std::string& name)
{
    return name.starts_with("minigame") && name.size() > 8 && std::isdigit(static_cast<unsigned char>(name[8]));
}

// The run without pictures: its rounds.
Outline outline(const Script& script, const Options& options, const platform::AssetLibrary& assets, bool minigame)
{
    Outline o;
    std::optional<Round> open;
    if (!minigame) open.emplace();
    World world(options, RunKind::Scripted, [&](const platform::TraceObject& line) {
        const std::uint64_t f = line.value("f", std::uint64_t{0});
        if (minigame && line.value("trace", "").starts_with("loadad")) open.emplace();
        if (!open) return;
        if (line.contains("in") && (open->inputs.empty() || open->inputs.back() != f)) open->inputs.push_back(f);
        const std::string ev = line.value("ev", ""), sound = line.value("cls", "");
        const bool ends = minigame ? line.value("snd", "") == "PLAY_PROMO" && (sound == "mg_win" || sound == "mg_fail")
                                   : ev == "Win" || ev == "Loose";
        if (!ends) return;
        open->outcome = f;
        if (!minigame) o.level = line.value("from", "");
        if (!open->inputs.empty()) o.rounds.push_back(std::move(*open));
        open.reset();
    }, {}, [&assets] { return assets; });
    runSteps(script, options, world);
    return o;
}

// Whether the level's scene clip (LevelK's is lvlK) is drawn: its look names a picture.
bool drawnScene(const std::string& level, const platform::AssetLibrary& assets)
{
    if (!level.starts_with("Level")) return false;
    const platform::SymbolDef* scene = assets.symbol("lvl" + level.substr(5));
    return scene && (scene->look.picture || scene->look.framePictures);
}

// The stretches of the run, their pictures drawn into `shown` as the run goes.
std::vector<Stretch> film(const Script& script, const Options& options, const Outline& o,
                          const platform::AssetLibrary& assets, Shown& shown)
{
    std::vector<std::pair<std::vector<std::uint64_t>, bool>> plan;
    std::set<std::uint64_t> wanted;
    for (const Round& round : o.rounds) {
        for (std::size_t i = 0; i < round.inputs.size(); ++i) {
            const bool outro = i + 1 == round.inputs.size();
            const std::uint64_t from = round.inputs[i], end = outro ? round.outcome : round.inputs[i + 1];
            std::vector<std::uint64_t> ticks;
            for (std::uint64_t t = from >= 2 ? from - 2 : from; t <= end; t += 2) ticks.push_back(t);
            wanted.insert(ticks.begin(), ticks.end());
            plan.emplace_back(std::move(ticks), outro);
        }
    }
    World world(options, RunKind::Scripted, {}, {}, [&assets] { return assets; });
    // A cache of its own, so what earlier runs (or tests) rasterised cannot change what this run shows.
    psdl::RasterCache rasters(psdl::RasterCache::kDefaultBudget, 0);
    PlayHooks hooks;
    hooks.afterFrame = [&] {
        platform::Runtime& runtime = world.runtime();
        const std::uint64_t tick = runtime.ticks();
        if (wanted.contains(tick) && !shown.contains(tick)) {
            shown.emplace(tick, psdl::renderStage(runtime, kWidth, kHeight, sdltest::fonts(), psdl::SceneRenderer::Zones::Hidden, rasters));
        }
    };
    runSteps(script, options, world, hooks);
    std::vector<Stretch> stretches;
    for (auto& [ticks, outro] : plan) stretches.push_back(stretchOf(std::move(ticks), outro, shown));
    return stretches;
}

struct Checked {
    std::string name;
    std::vector<Fault> faults;
    bool drawn = false;
};

Checked check(const fs::path& file, const platform::AssetLibrary& assets)
{
    const Script script = loadScript(file);
    const Options options = scriptOptions(script);
    Checked run;
    run.name = file.stem().string();
    const bool minigame = playsMinigame(run.name);
    const Outline o = outline(script, options, assets, minigame);
    if (o.rounds.empty() || !(minigame || drawnScene(o.level, assets))) return run;
    run.drawn = true;
    Shown shown;
    const std::vector<Stretch> stretches = film(script, options, o, assets, shown);
    for (const Stretch& s : stretches) {
        for (Fault& f : faultsOf(s, shown)) run.faults.push_back(std::move(f));
    }
    return run;
}

std::vector<fs::path> checkedRuns()
{
    std::vector<fs::path> runs;
    for (const auto& entry : fs::directory_iterator(kPlays)) {
        const std::string name = entry.path().filename().string();
        if ((name.starts_with("level_p") || playsMinigame(name)) && name.ends_with(".play")) runs.push_back(entry.path());
    }
    std::sort(runs.begin(), runs.end());
    return runs;
}

// Faults the scenes have today, until their fixes land: a run, the kind and the ticks its faults are reported
// at, and what they are. Each entry must still be found (a fixed fault is taken off the list), and nothing else.
struct KnownFaults {
    const char* run;
    Kind kind;
    std::vector<std::uint64_t> ticks;
    const char* why;
};

const std::vector<KnownFaults> kKnownFaults{
    {"level_p6_win", Kind::Swap, {112},
     "the script swipes the presenter 301 units within one tick, so she leaves her place at once"},
    {"level_p13_key", Kind::Swap, {12, 53, 94, 135, 176, 217},
     "the Gnorp follows the script's finger, which moves 40 px in one tick"},
    {"level_p13_win", Kind::Swap, {12, 53, 94, 135, 176, 217},
     "the Gnorp follows the script's finger, which moves 40 px in one tick"},
    {"level_p16_key", Kind::Swap, {14, 50, 86},
     "the drawers follow the script's finger, 170 or 230 px in one tick; the script taps the third drawer a tick"
     " after it opens, so its glow, only starting to fade in, shows full as it fades out"},
    {"level_p16_loose2", Kind::Swap, {12}, "the drawer follows the script's finger, 170 px in one tick"},
    {"level_p16_win", Kind::Swap, {14, 50, 86},
     "the drawers follow the script's finger, 170 or 230 px in one tick; the script taps the third drawer a tick"
     " after it opens, so its glow, only starting to fade in, shows full as it fades out"},
    {"level_p24_win", Kind::Swap, {17},
     "an allowed cut: the shutter let go short springs home at once (the level sets it back in one step); its bar's "
     "recoil in the box answers it"},
    {"level_p26_loose", Kind::Still, {510},
     "at four arcs her laugh is the one she gave at three (the level shows both on one frame), so the fail shows "
     "nothing new"},
    {"level_p32_win", Kind::Swap, {47},
     "the script drags the knob to the end of its slot in one tick, and the rewind button it lights comes out with it"},
    {"level_p34_win", Kind::Swap, {17}, "the bucket follows the script's finger, which moves 180 px in one tick"},
    {"level_p40_win", Kind::Swap, {231},
     "the hint's hand goes at once when the lasting hold moves the hint on a step: the level puts the overlay away"},
    {"level_p42_win", Kind::Swap, {12},
     "the gate follows the script's finger, which pulls it 50 px a tick: it is open, and out of its lower half, in"
     " one tick"},
    {"level_p42_win2", Kind::Swap, {42},
     "the gate follows the script's finger, which pulls it 70 px a tick: it is open, and out of its lower half, in"
     " one tick"},
    {"minigame2_rounds", Kind::Swap, {429, 443},
     "a step in the held hero's head region between taps 11 ticks apart, where its strain pose and the puffs behind"
     " it start again on every tap"},
    {"minigame3_pump_drag", Kind::Swap, {127},
     "the script pumps 40 strokes within one tick, so the gauge fills at once"},
    {"minigame3_rounds", Kind::Swap, {127}, "the script pumps 40 strokes within one tick, so the gauge fills at once"},
    {"minigame4_rounds", Kind::Swap, {168, 252},
     "the turf flying off a dug cell leaves the cell's lower edge in one step"},
};

TEST(MotionTest, DrawnScenesMoveFromEveryInputToTheOutcome)
{
    const auto start = std::chrono::steady_clock::now();
    std::set<std::tuple<std::string, Kind, std::uint64_t>> known;
    for (const KnownFaults& k : kKnownFaults) {
        for (std::uint64_t t : k.ticks) known.emplace(k.run, k.kind, t);
    }
    // The sanitizers watch the check's own code on one position's runs; the scenes are the default build's.
#ifdef GNORP_SANITIZED
    const std::string only = "level_p1_";
#else
    const std::string only;
#endif
    int runs = 0, drawn = 0, games = 0;
    for (const fs::path& file : checkedRuns()) {
        if (!file.filename().string().starts_with(only)) continue;
        const Checked run = check(file, library());
        ++runs;
        drawn += run.drawn;
        games += run.drawn && playsMinigame(run.name);
        for (const Fault& f : run.faults) {
            if (!known.erase({run.name, f.kind, f.tick})) ADD_FAILURE() << run.name << ".play, tick " << f.tick << ": " << f.what;
        }
    }
    for (const auto& [run, kind, tick] : known) {
        if (!run.starts_with(only)) continue;
        ADD_FAILURE() << run << ".play, tick " << tick << ": the known fault is gone; take it off kKnownFaults";
    }
    EXPECT_EQ(drawn, runs) << "every golden run of a position or a game plays a drawn scene";
#ifndef GNORP_SANITIZED
    EXPECT_GE(games, 4) << "rounds of each of the four mini-games";
#endif
    std::cout << drawn << " runs of drawn scenes checked in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
}

// ---- the check itself ------------------------------------------------------------------------------------

// A picture of the scene's background with one block of 48 x 48 stage units (12 x 12 pixels) at (x, y) in
// stage units, of one colour.
psdl::Image blockAt(int x, int y, std::uint8_t shade = 200)
{
    psdl::Image image{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 4, 40)};
    for (int py = y / 4; py < y / 4 + 12; ++py) {
        for (int px = x / 4; px < x / 4 + 12; ++px) {
            std::uint8_t* p = &image.rgba[(std::size_t(py) * kWidth + px) * 4];
            p[0] = shade, p[1] = 90, p[2] = 60;
        }
    }
    return image;
}

// Pictures of a stretch, each tick 0, 2, ... 60 drawn by `draw`; the input comes at tick 10.
std::vector<std::pair<Kind, std::uint64_t>> faultsOfPictures(bool outro, const std::function<psdl::Image(int)>& draw)
{
    Shown shown;
    std::vector<std::uint64_t> ticks;
    for (int t = 0; t <= 60; t += 2) {
        shown.emplace(t, draw(t));
        if (t >= 8) ticks.push_back(std::uint64_t(t));
    }
    std::vector<std::pair<Kind, std::uint64_t>> found;
    for (const Fault& f : faultsOf(stretchOf(ticks, outro, shown), shown)) found.emplace_back(f.kind, f.tick);
    return found;
}

TEST(MotionCheckTest, FindsBareSwapsButNotMovementsOrLoops)
{
    using Found = std::vector<std::pair<Kind, std::uint64_t>>;
    struct Case {
        const char* what;
        std::function<psdl::Image(int)> draw;
        Found faults;
    };
    const std::vector<Case> cases{
        {"a move over 40 ticks", [](int t) { return blockAt(200 + 8 * std::clamp(t - 10, 0, 40), 300); }, {}},
        {"a jump at tick 21", [](int t) { return blockAt(t < 21 ? 200 : 600, 300); }, {{Kind::Swap, 22}}},
        {"a jump right on the input", [](int t) { return blockAt(t <= 10 ? 200 : 600, 300); }, {{Kind::Swap, 12}}},
        {"six drawings held 2 ticks", [](int t) { return blockAt(300, 300, std::uint8_t(200 - 20 * std::clamp(t / 2 - 10, 0, 6))); },
         {}},
        {"a throw with no wind-up: the place it leaves", [](int t) { return blockAt(t <= 20 ? 200 : 200 + 40 * (t - 20), 300); },
         {{Kind::Swap, 22}}},
        {"a blink", [](int t) { return blockAt(300, 300, t == 30 ? 90 : 200); }, {}},
        {"a blink held 8 ticks", [](int t) { return blockAt(300, 300, t >= 30 && t < 38 ? 90 : 200); }, {}},
        {"a loop held on two drawings", [](int t) { return blockAt((t / 10) % 2 ? 300 : 340, 300); }, {}},
        {"a change of colour held", [](int t) { return blockAt(300, 300, t < 25 ? 200 : 90); }, {{Kind::Swap, 26}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(faultsOfPictures(false, c.draw), c.faults);
    }
}

TEST(MotionCheckTest, FindsStillnessOfMoreThan25TicksBeforeTheOutcome)
{
    using Found = std::vector<std::pair<Kind, std::uint64_t>>;
    // The block moves from the input on, rests from tick 20 for `rest` ticks, then moves on; a second block
    // blinks all along, from before the input, as a scene's idle loop does. With `detail`, a dot of 3 x 3
    // pixels drifts the while: small, but new.
    auto moveAndRest = [](int rest, bool detail = false) {
        return [rest, detail](int t) {
            const int moved = std::clamp(t - 10, 0, 10) + std::max(t - 20 - rest, 0);
            psdl::Image image = blockAt(200 + 16 * moved, 300);
            const psdl::Image idle = blockAt(800, 500, (t / 6) % 2 ? 90 : 200);
            for (int y = 500 / 4; y < 500 / 4 + 12; ++y) {
                std::copy_n(&idle.rgba[(std::size_t(y) * kWidth + 200) * 4], 12 * 4, &image.rgba[(std::size_t(y) * kWidth + 200) * 4]);
            }
            for (int y = 40; y < 43 && detail; ++y) {
                for (int x = 100 + t; x < 103 + t; ++x) image.rgba[(std::size_t(y) * kWidth + x) * 4] = 250;
            }
            return image;
        };
    };
    EXPECT_EQ(faultsOfPictures(true, moveAndRest(30)), (Found{{Kind::Still, 20}}));
    EXPECT_EQ(faultsOfPictures(true, moveAndRest(24)), Found{});
    EXPECT_EQ(faultsOfPictures(true, moveAndRest(30, true)), Found{}) << "a small thing moving is no stillness";
    EXPECT_EQ(faultsOfPictures(false, moveAndRest(30)), Found{}) << "a pause before the next input is the player's";
}

// A tween of a drawn scene turned into a swap, in memory: the flight of position 1's win holds the Gnorp where
// it took off, then puts it where the flight ends.
TEST(MotionCheckTest, APlantedSwapInADrawnSceneFails)
{
    platform::AssetLibrary planted = library();
    platform::SymbolDef flight = *planted.symbol("lvl5_flight");
    int tweens = 0;
    for (platform::Placement& p : flight.placements) tweens += p.tween != nullptr, p.tween.reset();
    ASSERT_GT(tweens, 0);
    planted.addSymbol(flight);

    const fs::path run = kPlays / "level_p1_win.play";
    std::set<std::uint64_t> before;
    for (const Fault& f : check(run, library()).faults) before.insert(f.tick);
    int added = 0;
    for (const Fault& f : check(run, planted).faults) {
        if (f.kind != Kind::Swap || before.contains(f.tick)) continue;
        ++added;
        EXPECT_GT(f.tick, 60u) << "a swap found before the push that starts the flight: " << f.what;
    }
    EXPECT_GT(added, 0) << "the Gnorp's flight without its tweens is no bare swap to the check";
}

} // namespace
} // namespace gnorp
