// The drawn asset files checked as a player sees them: every state of a symbol looks different from its
// other states, every caption fits its box in every language, and no placeholder label is left. A file counts
// as drawn once it names an SVG picture; the others are placeholders still and are left alone. Each check also
// runs over a small library with the faults planted, so it is seen to catch them.
#include "platform/Assets.h"
#include "platform/DrawList.h"
#include "platform/MovieClip.h"
#include "platform/Picture.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/backend/sdl/Fonts.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/backend/sdl/TextLayout.h"
#include "platform/testing/BuildPaths.h"
#include "tests/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

using namespace platform;
using namespace platform::sdl;
namespace fs = std::filesystem;

namespace {

// ---- which files are drawn ------------------------------------------------------------------------------

bool namesSvg(const nlohmann::json& v)
{
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s.ends_with(".svg");
    }
    if (v.is_structured()) return std::any_of(v.begin(), v.end(), namesSvg);
    return false;
}

// The asset files (relative to the folder, as SymbolDef::file names them) that are drawn: those that name an
// SVG picture anywhere, except that a scene's file (levels/lvlN.json) is drawn once its scene clip lvlN is: a
// scene not drawn yet may already hold shared art (its hidden key) among its placeholders.
std::set<std::string> drawnFiles(const fs::path& dir)
{
    std::set<std::string> drawn;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto file = nlohmann::json::parse(in);
        const auto relative = entry.path().lexically_relative(dir).generic_string();
        const auto scene = entry.path().stem().string();
        const bool sceneFile = relative.starts_with("levels/") && file.contains("symbols") &&
                               file["symbols"].contains(scene);
        const bool isDrawn = sceneFile ? namesSvg(file["symbols"][scene].value("look", nlohmann::json::object()))
                                       : namesSvg(file);
        if (isDrawn) drawn.insert(relative);
    }
    return drawn;
}

std::vector<const SymbolDef*> symbolsOf(const AssetLibrary& library, const std::set<std::string>& files)
{
    std::vector<const SymbolDef*> out;
    for (const auto& [name, def] : library.symbols()) {
        if (files.contains(def.file)) out.push_back(&def);
    }
    return out;
}

// The instance name of the symbol under check, so its own item in the draw list is known.
constexpr const char* kSubject = "checked symbol";

// A symbol alone on the stage.
std::shared_ptr<MovieClip> alone(const std::string& name)
{
    auto& stage = Runtime::get().stage();
    while (stage.numChildren() > 0) stage.removeChild(stage.getChildAt(0));
    auto clip = createClip(name);
    clip->name = kSubject;
    stage.addChild(clip);
    return clip;
}

// ---- placeholder labels ---------------------------------------------------------------------------------

// Every frame of a drawn file's symbol whose own look still shows a label on a plain rectangle.
std::vector<std::string> placeholderLabels(const AssetLibrary& library, const std::set<std::string>& files)
{
    std::vector<std::string> found;
    for (const SymbolDef* def : symbolsOf(library, files)) {
        if (!def->look.drawn || def->look.zone) continue;
        auto clip = alone(def->name);
        for (int frame = 1; frame <= def->frames; ++frame) {
            clip->gotoAndStop(frame);
            const auto items = collectDrawList(Runtime::get().stage());
            const auto own =
                std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.name == kSubject; });
            if (own == items.end() || own->picture || own->label.empty()) continue;   // nothing of its own, or art
            found.push_back(def->file + ": symbol \"" + def->name + "\" frame " + std::to_string(own->frame) +
                            " shows the placeholder label \"" + own->label + "\"");
        }
    }
    return found;
}

// ---- captions that overflow -----------------------------------------------------------------------------

// Every language of every caption whose text overflows its box even at the floor size, measured as the
// window lays it out, with the faces it draws with (Traditional Chinese with a zh-TW device's).
std::vector<std::string> overflowingCaptions(const AssetLibrary& library, FontLibrary& fonts, FontLibrary& zhTw)
{
    std::vector<std::string> found;
    const auto& languages = library.languages();
    for (const auto& [name, def] : library.symbols()) {
        if (!def.caption || !def.look.drawn) continue;
        const Rect box = labelBox(def.look.rect);
        for (std::size_t i = 0; i < def.frameLabels.size() && i < languages.size(); ++i) {
            const std::string& text = def.frameLabels[i];
            const TextLayout l =
                layoutText(languages[i] == "zh-TW" ? zhTw : fonts, text, box.width, box.height,
                           captionSize(def.look.rect.height));
            if (l.fits) continue;
            found.push_back(def.file + ": caption \"" + name + "\" in " + languages[i] + ": \"" + text +
                            "\" needs " + std::to_string(static_cast<int>(l.width)) + " x " +
                            std::to_string(static_cast<int>(l.height)) + " at size " + std::to_string(static_cast<int>(l.size)) +
                            ", the box holds " + std::to_string(static_cast<int>(box.width)) + " x " +
                            std::to_string(static_cast<int>(box.height)));
        }
    }
    return found;
}

// ---- states that look alike -----------------------------------------------------------------------------

using StatesOf = std::function<std::vector<int>(const std::string& symbol)>;

// What a symbol's own timeline shows on a frame, as a key: the placements holding the frame (a tweened one
// with its place along the tween), and the look's picture on the frame, or its label where no picture is
// drawn. Two frames with one key look the same whatever the art.
std::string shownOn(const SymbolDef& def, int frame)
{
    std::string key;
    for (std::size_t i = 0; i < def.placements.size(); ++i) {
        const Placement& p = def.placements[i];
        if (frame < p.from || frame > p.to) continue;
        key += std::to_string(i) + (p.tween ? "@" + std::to_string(frame - p.from) : std::string()) + ' ';
    }
    const Look& look = def.look;
    if (look.framePictures || look.picture) {
        const auto picture = look.framePictures ? pictureOnFrame(*look.framePictures, frame) : look.picture;
        if (picture) key += "|" + picture->file + (picture->cells() > 1 ? "#" + std::to_string(frame) : "");
    } else if (look.drawn) {
        const auto f = static_cast<std::size_t>(frame);
        key += "|" + (f <= def.frameLabels.size() ? def.frameLabels[f - 1] : look.label);
    }
    return key;
}

// The states among a symbol's stop frames. A class that stops on every frame whatever the symbol holds is
// driven frame by frame (a page per frame, a motion that follows the pointer): its states are the frames that
// show something the frames before them do not, so a run of frames of one drawing, or the blank frames after
// the last page of a hint overlay, count once. Any other class stops where its rules tell states apart: each
// stop frame is a state.
std::vector<int> statesOf(const SymbolDef& def, const std::vector<int>& stops, bool frameByFrame)
{
    if (!frameByFrame) return stops;
    std::set<std::string> shown;
    std::vector<int> states;
    for (int frame : stops) {
        if (shown.insert(shownOn(def, frame)).second) states.push_back(frame);
    }
    return states;
}

// The states of a symbol's registered class: the frames it stops on, entered one by one, each frame whose
// script leaves the clip stopped (where a script sends the clip on, the frame it rests on), as statesOf counts
// them. A symbol with no class has none.
std::vector<int> registeredStates(const std::string& symbol)
{
    if (!SymbolClasses::find(symbol)) return {};
    auto clip = alone(symbol);
    std::set<int> stops;
    if (!clip->isPlaying()) stops.insert(clip->currentFrame());
    for (int frame : clip->scriptedFrames()) {
        if (frame == 1) continue;   // entered when the clip was made
        clip->gotoAndPlay(frame);
        if (!clip->isPlaying()) stops.insert(clip->currentFrame());
    }
    return statesOf(*clip->symbol(), {stops.begin(), stops.end()}, SymbolClasses::stopsOnEveryFrame(symbol));
}

// What the stage draws, in stage space: the rectangles of its draw list (a tap zone draws nothing).
Rect drawnBounds()
{
    Rect drawn;
    for (const DrawItem& item : collectDrawList(Runtime::get().stage())) {
        if (!item.zone) drawn = drawn.united(item.rect);
    }
    return drawn;
}

Rect intersection(const Rect& a, const Rect& b)
{
    const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
}

// Two pictures differ where any channel moved by more than this (smoothing and antialiasing move less).
constexpr int kChannelStep = 24;
// Two states render alike when fewer pixels than this share of the area they cover changed between them.
constexpr double kAlikeShare = 0.005;

// Every pair of states of a drawn file's symbol (captions left out: their frames are languages, not
// states) whose pictures differ in less than kAlikeShare of the area the two states cover.
std::vector<std::string> alikeStates(const AssetLibrary& library, const std::set<std::string>& files,
                                     const StatesOf& statesOfSymbol, FontLibrary& fonts)
{
    std::vector<std::string> found;
    for (const SymbolDef* def : symbolsOf(library, files)) {
        if (def->caption) continue;
        const std::vector<int> states = statesOfSymbol(def->name);
        if (states.size() < 2) continue;
        auto clip = alone(def->name);
        // What the symbol draws in each state and over all of them (a state that draws nothing adds nothing).
        // A symbol that fits the stage is moved to its corner; a larger one (a screen with panels parked off
        // stage, a zone set aside) is looked at where it stands, through the stage.
        const Rect stage{0, 0, double(AssetLibrary::kStageWidth), double(AssetLibrary::kStageHeight)};
        std::vector<Rect> bounds;
        Rect all;
        for (int frame : states) {
            clip->gotoAndStop(frame);
            bounds.push_back(drawnBounds());
            all = all.united(bounds.back());
        }
        Rect window = intersection(all, stage);
        if (all.width <= stage.width && all.height <= stage.height) {
            clip->x = -all.x;
            clip->y = -all.y;
            for (auto& b : bounds) b = {b.x - all.x, b.y - all.y, b.width, b.height};
            window = {0, 0, all.width, all.height};
        }
        const int x0 = static_cast<int>(window.x), y0 = static_cast<int>(window.y);
        const int x1 = std::min(AssetLibrary::kStageWidth, static_cast<int>(std::ceil(window.x + window.width)));
        const int y1 = std::min(AssetLibrary::kStageHeight, static_cast<int>(std::ceil(window.y + window.height)));
        std::vector<Image> shots;
        for (int frame : states) {
            clip->gotoAndStop(frame);
            shots.push_back(renderStage(Runtime::get(), AssetLibrary::kStageWidth, AssetLibrary::kStageHeight, fonts));
        }
        for (std::size_t a = 0; a < shots.size(); ++a) {
            for (std::size_t b = a + 1; b < shots.size(); ++b) {
                // Measured against what the two states cover: a small page on an overlay otherwise blank is as
                // different from the blank as a whole new scene is.
                const Rect pair = intersection(bounds[a].united(bounds[b]), window);
                const long area = std::max(1L, std::lround(pair.width * pair.height));
                long changed = 0;
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        const std::uint32_t p = shots[a].rgbAt(x, y), q = shots[b].rgbAt(x, y);
                        for (int shift : {0, 8, 16}) {
                            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) >
                                kChannelStep) {
                                ++changed;
                                break;
                            }
                        }
                    }
                }
                if (changed >= std::max(4.0, kAlikeShare * static_cast<double>(area))) continue;
                found.push_back(def->file + ": symbol \"" + def->name + "\" frames " + std::to_string(states[a]) +
                                " and " + std::to_string(states[b]) + " render alike (" + std::to_string(changed) +
                                " of " + std::to_string(area) + " pixels differ)");
            }
        }
    }
    return found;
}

// ---- the fixtures ---------------------------------------------------------------------------------------

FontLibrary& fonts()
{
    static FontLibrary library;
    return library;
}

// The faces a zh-TW device draws with: Han text in its Traditional form.
FontLibrary& zhTwFonts()
{
    static FontLibrary library;
    static const bool traditional = (library.setDeviceLanguage("zh-TW"), true);
    (void)traditional;
    return library;
}

class DrawnAssets : public ::testing::Test {
protected:
    void SetUp() override { Runtime::reset(AssetLibrary(library())); }
    void TearDown() override { Runtime::reset(); }

    static const AssetLibrary& library()
    {
        static const AssetLibrary lib = AssetLibrary::loadDirectory(AssetLibrary::locate());
        return lib;
    }
    // The drawn files checked. The sanitizers watch the checks' own code on the shell and one scene; the
    // pictures themselves are the default build's to check.
    static const std::set<std::string>& drawn()
    {
        static const std::set<std::string> files = [] {
            std::set<std::string> all = drawnFiles(AssetLibrary::locate());
#ifdef GNORP_SANITIZED
            std::erase_if(all, [](const std::string& f) { return f != "shell.json" && f != "levels/lvl5.json"; });
#endif
            return all;
        }();
        return files;
    }
};

// An asset folder with each fault planted once, beside symbols that are sound.
class PlantedAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        write("library.json", R"({"format": "gnorp-assets", "version": 1, "languages": ["en", "ja"]})");
        write("planted.json", R"({"format": "gnorp-assets", "version": 1,
          "symbols": {
            "dot":    {"look": {"w": 40, "h": 40, "color": "#ffcc00", "label": ""}},
            "switch": {"frames": 2, "look": {"w": 100, "h": 100, "color": "#336699", "label": ""},
                       "children": [{"symbol": "dot", "x": 10, "y": 10, "to": 1}]},
            "dud":    {"frames": 2, "look": {"w": 100, "h": 100, "color": "#336699", "label": ""}},
            "corner": {"frames": 2, "children": [{"symbol": "dot", "x": 900, "y": 700, "from": 2, "to": 2}]},
            "aside":  {"frames": 2, "children": [{"symbol": "spot", "x": -2000, "to": 1}, {"symbol": "dot", "to": 1},
                                                 {"symbol": "dot", "x": 60, "from": 2}]},
            "sign":   {"look": {"w": 100, "h": 40, "color": "#aa0000", "label": "exit"}},
            "door":   {"frames": 2, "look": {"w": 100, "h": 40, "color": "#aa0000", "label": ""}, "labels": ["", "open"]},
            "spot":   {"look": {"w": 100, "h": 40, "color": "#aa0000", "label": "tap here", "zone": true}, "mouse": true}
          },
          "captions": {
            "tiny":  {"look": {"w": 40, "h": 20, "color": "#ffffff"},
                      "text": {"en": "A caption far too long", "ja": "とても長すぎる説明の文字です"}},
            "roomy": {"look": {"w": 300, "h": 60, "color": "#ffffff"}, "text": {"en": "Play", "ja": "遊ぶ"}}
          }})");
        // Symbols for the count of states, in a file the checks are not run over.
        write("states.json", R"({"format": "gnorp-assets", "version": 1,
          "symbols": {
            "pages": {"frames": 6, "children": [{"symbol": "dot", "from": 2, "to": 2}, {"symbol": "sign", "from": 3, "to": 3},
                                                {"symbol": "dot", "x": 50, "from": 4, "to": 4}]},
            "slide": {"frames": 4, "children": [{"symbol": "dot", "to": 4, "tween": {"x": 60}}]},
            "push":  {"frames": 5, "look": {"w": 100, "h": 40, "color": "#aa0000"}, "labels": ["a", "a", "b", "a", "c"]}
          }})");
        Runtime::reset(AssetLibrary::loadDirectory(dir));
    }
    void TearDown() override { Runtime::reset(); }
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }

    test_files::TempDir tmp_{"drawn-assets"};
    const fs::path dir = tmp_.path();
    const std::set<std::string> planted{"planted.json"};
};

} // namespace

TEST_F(PlantedAssets, AFileIsDrawnOnceItNamesAnSvgPicture)
{
    fs::create_directories(dir / "levels");
    write("levels/drawn.json", R"({"symbols": {"a": {"look": {"w": 1, "h": 1, "picture": {"file": "pictures/A.SVG"}}}}})");
    write("levels/sketch.json", R"({"symbols": {"b": {"look": {"w": 1, "h": 1, "picture": "pictures/b.png"}}}})");
    EXPECT_EQ(drawnFiles(dir), std::set<std::string>{"levels/drawn.json"});
}

// A class that stops on every frame whatever the symbol holds has a state per drawing; a class with a list of
// stops, one per stop.
TEST_F(PlantedAssets, TheStatesOfASymbolAreItsStopFramesThatShowSomethingNew)
{
    struct Case {
        const char* symbol;
        std::vector<int> stops;
        bool frameByFrame;
        std::vector<int> states;
    };
    const Case cases[] = {
        {"pages", {1, 2, 3, 4, 5, 6}, true, {1, 2, 3, 4}},   // the blank frames after the last page are frame 1
        {"pages", {1, 2, 3, 4, 5, 6}, false, {1, 2, 3, 4, 5, 6}},   // stops listed one by one: each a state
        {"pages", {1, 5}, false, {1, 5}},                    // two stops that look alike: a finding
        {"slide", {1, 2, 3, 4}, true, {1, 2, 3, 4}},         // a tween moves on every frame
        {"push", {1, 2, 3, 4, 5}, true, {1, 3, 5}},          // labelled placeholder frames: the label is the drawing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(statesOf(*Runtime::get().assets().symbol(c.symbol), c.stops, c.frameByFrame), c.states);
    }
}

TEST_F(PlantedAssets, EachCheckFindsItsPlantedFaultAndNothingElse)
{
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;
    using ::testing::UnorderedElementsAre;
    EXPECT_THAT(placeholderLabels(Runtime::get().assets(), planted),
                UnorderedElementsAre(HasSubstr("\"sign\" frame 1 shows the placeholder label \"exit\""),
                                     HasSubstr("\"door\" frame 2 shows the placeholder label \"open\""),
                                     HasSubstr("\"tiny\" frame 1"), HasSubstr("\"tiny\" frame 2"),
                                     HasSubstr("\"roomy\" frame 1"), HasSubstr("\"roomy\" frame 2")));
    EXPECT_THAT(placeholderLabels(Runtime::get().assets(), {}), ElementsAre()) << "files not drawn are not checked";

    const auto twoStates = [](const std::string& symbol) {   // as if a class stopped on both frames
        return Runtime::get().assets().symbol(symbol)->frames == 2 ? std::vector<int>{1, 2} : std::vector<int>{};
    };
    EXPECT_THAT(alikeStates(Runtime::get().assets(), planted, twoStates, fonts()),
                ElementsAre(HasSubstr("symbol \"dud\" frames 1 and 2 render alike")));

    if (!fonts().hasLatin()) GTEST_SKIP() << "no font installed to measure captions with";
    EXPECT_THAT(overflowingCaptions(Runtime::get().assets(), fonts(), zhTwFonts()),
                UnorderedElementsAre(HasSubstr("caption \"tiny\" in en"), HasSubstr("caption \"tiny\" in ja")));
}

// Findings the drawn screens still have, kept as a list beside the test (tests/sdl/drawn/NAME): the art they
// ask for is not done yet. A finding not on the list is a new fault; a listed one that no longer occurs was
// mended and comes off the list. A finding is compared without its figures in parentheses.
// GNORP_UPDATE_DRAWN_LISTS=1 writes the lists anew from what the checks find.
void expectOnlyKnown(const std::vector<std::string>& findings, const std::string& listName,
                     const std::set<std::string>& files)
{
    const fs::path listFile = fs::path(platform::testing::sourceDir()) / "tests/sdl/drawn" / listName;
    std::set<std::string> known;   // the lines of the files checked: "FILE: finding"
    std::ifstream in(listFile);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#' && files.contains(line.substr(0, line.find(':')))) known.insert(line);
    }
    std::set<std::string> seen;
    for (const auto& f : findings) seen.insert(f.substr(0, f.find(" (")));
    if (std::getenv("GNORP_UPDATE_DRAWN_LISTS")) {   // after drawing: write what remains, then read the diff
        std::ofstream out(listFile);
        out << "# " << listName << ": findings of the drawn screens still to draw (see DrawnAssetsTest.cpp)\n";
        for (const auto& f : seen) out << f << '\n';
        return;
    }
    std::vector<std::string> added, mended;
    std::set_difference(seen.begin(), seen.end(), known.begin(), known.end(), std::back_inserter(added));
    std::set_difference(known.begin(), known.end(), seen.begin(), seen.end(), std::back_inserter(mended));
    EXPECT_THAT(added, ::testing::ElementsAre()) << "new findings, not on " << listFile;
    EXPECT_THAT(mended, ::testing::ElementsAre()) << "mended: take these lines off " << listFile;
}

TEST_F(DrawnAssets, EveryStateOfADrawnSymbolLooksDifferent)
{
    expectOnlyKnown(alikeStates(library(), drawn(), registeredStates, fonts()), "alike_states.txt", drawn());
}

TEST_F(DrawnAssets, EveryCaptionFitsItsBoxInEveryLanguage)
{
    if (!fonts().hasLatin()) GTEST_SKIP() << "no font installed to measure captions with";
    EXPECT_THAT(overflowingCaptions(library(), fonts(), zhTwFonts()), ::testing::ElementsAre());
}

TEST_F(DrawnAssets, NoDrawnFileShowsAPlaceholderLabel)
{
    expectOnlyKnown(placeholderLabels(library(), drawn()), "placeholder_labels.txt", drawn());
}
