// The asset loader: a good library with its defaults and caption expansion, and a table of bad files each
// refused with a message that names the file, the entry and the field.
#include "platform/Assets.h"
#include "platform/DrawList.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/Runtime.h"
#include "platform/testing/BuildPaths.h"
#include "tests/FileText.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The library.json that most tests here start from. Its language list gives captions their frame
// order and spare frame count, so the expected labels and frame numbers below rest on en, nl, fr
// in this order, and the stage of 1024 x 768 is the one size the loader is expected to accept.
const char* kLibrary = R"({"format":"gnorp-assets","version":1,"stage":{"width":1024,"height":768},
                           "languages":["en","nl","fr"]})";

// Each test gets a folder of its own in dir, fills it through write and writePicture, and loads
// it. The helpers only make files; what is valid or broken about them is decided by the test.
class AssetsTest : public ::testing::Test {
protected:
    // The file in outside is a sibling of dir, not inside it, so clearing dir does not take it
    // away. The path stays empty in tests that plant no such file, and then there is nothing to
    // remove.
    void TearDown() override
    {
        if (!outside.empty()) fs::remove(outside);
    }
    // Replaces the file if it is already there, so a test can rewrite group.json between two
    // loads.
    void write(const std::string& name, const std::string& text)
    {
        // For a plain name such as library.json the parent is dir itself, so this also brings dir
        // back after a test has removed it with everything in it.
        fs::create_directories((dir / name).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // text is on disk before the loader opens the file.
        std::ofstream(dir / name) << text;
    }
    // A w x h PNG whose pixel (x, y) is (x * 10, y * 10, 7, 255): a cell is known by its top left pixel.
    void writePicture(const std::string& name, int w, int h)
    {
        // Pixels are packed row by row, four bytes each, so pixel (x, y) starts at byte (y * w +
        // x) * 4. The tests index the loaded pixels by the same formula.
        std::vector<std::uint8_t> px;
        for (int y = 0; y < h; ++y) {
            // The colour steps by 10 in a byte, so coordinates up to 25 stay distinct (250); from
            // 26 on the value would wrap round and two columns or rows could look alike.
            for (int x = 0; x < w; ++x) px.insert(px.end(), {std::uint8_t(x * 10), std::uint8_t(y * 10), 7, 255});
        }
        // The last argument is the length of a row in bytes: w pixels of four bytes with no
        // padding.
        const auto bytes = encodePng(w, h, px.data(), static_cast<std::size_t>(w) * 4);
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    }
    // SVG files the loader must refuse, each for one reason, beside one it accepts.
    void writeSvgFixtures()
    {
        // The accepted one. Rows that need some valid picture in order to fail for another reason
        // name this file, and writing it also creates pictures/, which the folder and the links
        // below need.
        write("pictures/ok.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)");
        // Well-formed markup with the wrong root element, so the ending of the name alone does not
        // make it a picture.
        write("pictures/note.svg", "<html><body>a drawing</body></html>");
        // Neither width and height nor a viewBox: nothing to take a size from.
        write("pictures/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)");
        // A viewBox is there but its height is 0, which is a different refusal from having none.
        write("pictures/flat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 0"/>)");
        // A folder with a picture's ending: the path exists, but it is not a regular file.
        fs::create_directories(dir / "pictures/folder.svg");
        // Built by adding to the folder's own name, which puts the file next to dir. It is kept in
        // the member so that TearDown finds it.
        outside = dir.string() + "-outside.svg";
        std::ofstream(outside) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)";
        // The target is a good SVG, so only where it lies can be the reason for refusing the link.
        // Making a link fails if the name is taken, so dir must be emptied before this helper runs
        // again.
        fs::create_symlink(outside, dir / "pictures/link.svg");
        // The content behind this link is no PNG either; the table expects the complaint about the
        // place, not one about the content.
        fs::create_symlink(outside, dir / "pictures/link.png");
        // Nothing else has made audio/ at this point, and a link cannot be made in a folder that
        // does not exist.
        fs::create_directories(dir / "audio");
        fs::create_symlink(outside, dir / "audio/link.ogg");
        // Starts as a proper SVG, so that its size is the only thing to object to.
        write("pictures/huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">)");
        // 5 * 1024 * 1024 is 5242880 bytes, past the 4194304 that the refusal names.
        fs::resize_file(dir / "pictures/huge.svg", 5 * 1024 * 1024);   // sparse: quick to make
    }
    // Must stay declared before dir: members are initialised in the order of their declaration,
    // and dir copies its path from this one.
    test_files::TempDir tmp_{"assets"};
    const fs::path dir = tmp_.path();
    fs::path outside;
};

// One file uses the optional keys and leaves others out, so the checks below cover both the values
// read and the defaults filled in.
TEST_F(AssetsTest, GoodLibraryLoadsWithDefaults)
{
    write("library.json", kLibrary);
    // An empty file is enough: the loader is expected to check that a sound's file is there, not
    // that it can be played.
    write("audio/m1.ogg", "");
    // The two placements called "level" cover frames 2..3 and 4, so the shared name does not
    // overlap. The last two placements have no name and do share frame 1, which is allowed: the
    // overlap rule is about names.
    write("levels/level5.json", R"({
      "format": "gnorp-assets", "version": 1, "comment": "bathroom",
      "symbols": {
        "lvl5": {"frames": 4, "look": {"w": 1024, "h": 768, "color": "#335577"}, "mouse": true,
                 "labels": ["a", "b", "c", "d"], "frameNames": {"open": 3, "shut": 1, "closed": 1},
                 "children": [
                   {"name": "z_her", "symbol": "zone_her", "x": 100, "y": 200.5},
                   {"name": "level", "text": "1", "w": 60, "h": 30, "size": 24, "color": "#fff",
                    "align": "center", "from": 2, "to": 3, "mouse": true},
                   {"name": "level", "text": "1", "x": 9, "from": 4},
                   {"symbol": "zone_her", "from": 1, "to": 1},
                   {"symbol": "zone_her", "from": 1, "to": 1}]},
        "zone_her": {"look": {"x": -5, "y": -5, "w": 10, "h": 10, "color": "#ABCDEF", "label": ""}, "mouse": true}
      },
      "sounds": {"s05_splash": {"ms": 800}, "music_1": {"kind": "music", "ms": 30000, "file": "audio/m1.ogg"}}
    })");

    const auto lib = AssetLibrary::loadDirectory(dir);
    EXPECT_EQ(lib.languages(), (std::vector<std::string>{"en", "nl", "fr"}));
    const SymbolDef* lvl = lib.symbol("lvl5");
    ASSERT_NE(lvl, nullptr);
    EXPECT_EQ(lvl->frames, 4);
    // The path is kept relative to the assets folder, the same form the error messages use.
    EXPECT_EQ(lvl->file, "levels/level5.json");
    EXPECT_TRUE(lvl->look.drawn);
    // The look gives only w and h; x and y fall back to 0.
    EXPECT_EQ(lvl->look.rect, (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(lvl->look.color, 0x335577u);
    EXPECT_EQ(lvl->look.label, "lvl5") << "the label defaults to the symbol name";
    EXPECT_TRUE(lvl->mouseEnabled);
    EXPECT_EQ(lvl->frameLabels, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Two names may stand for one frame, here "shut" and "closed" for frame 1. The map sorts by
    // name, so the order in the file is lost.
    EXPECT_EQ(lvl->frameNames, (std::map<std::string, int, std::less<>>{{"closed", 1}, {"open", 3}, {"shut", 1}}));
    // All five are kept, in the order of the file, including the two identical unnamed ones; the
    // indexes below rely on that order.
    ASSERT_EQ(lvl->placements.size(), 5u);
    const Placement& zone = lvl->placements[0];
    EXPECT_EQ(zone.name, "z_her");
    EXPECT_EQ(zone.symbol, "zone_her");
    EXPECT_FALSE(zone.isText);
    EXPECT_EQ(zone.y, 200.5);
    EXPECT_EQ(zone.from, 1);
    EXPECT_EQ(zone.to, 4) << "a child lives on every frame of its parent by default";
    const Placement& text = lvl->placements[1];
    EXPECT_TRUE(text.isText);
    EXPECT_EQ(text.text.text, "1");
    // The short form #fff doubles each digit and gives 0xFFFFFF.
    EXPECT_EQ(text.text.color, 0xFFFFFFu);
    EXPECT_EQ(text.text.align, TextField::Align::Center);
    EXPECT_EQ(text.text.fontSize, 24);
    EXPECT_TRUE(text.mouseEnabled);
    EXPECT_EQ(text.from, 2);
    EXPECT_EQ(text.to, 3);
    // This one gives "from" as 4 and no "to", so it runs to the last frame of its parent, which is
    // 4 as well.
    EXPECT_EQ(lvl->placements[2].to, 4);
    // No "w" was given for this text: 100 is the default width, and Left on the next line is the
    // default alignment.
    EXPECT_EQ(lvl->placements[2].text.width, 100);
    EXPECT_EQ(lvl->placements[2].text.align, TextField::Align::Left);

    const SymbolDef* z = lib.symbol("zone_her");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->frames, 1);
    // A look may start left of and above the symbol's own origin.
    EXPECT_EQ(z->look.rect, (Rect{-5, -5, 10, 10}));
    EXPECT_EQ(z->look.color, 0xABCDEFu);
    // An empty label is a value of its own and stays empty; only a missing one is replaced by the
    // symbol's name, as for lvl5 above.
    EXPECT_EQ(z->look.label, "");

    const SoundDef* splash = lib.sound("s05_splash");
    ASSERT_NE(splash, nullptr);
    // The file gives this sound no kind, so Effect is the default.
    EXPECT_EQ(splash->kind, SoundDef::Kind::Effect);
    EXPECT_EQ(splash->lengthMs, 800);
    EXPECT_EQ(lib.sound("music_1")->kind, SoundDef::Kind::Music);
    EXPECT_EQ(lib.sound("music_1")->file, "audio/m1.ogg");
    // A name that is not in the library gives nullptr rather than an exception, so a caller has to
    // check before using the result.
    EXPECT_EQ(lib.symbol("nope"), nullptr);
    EXPECT_EQ(lib.sound("nope"), nullptr);
}

// A caption becomes an ordinary symbol with a frame per language, found through symbol() like the
// others.
TEST_F(AssetsTest, CaptionsExpandToOneFramePerLanguagePlusSpare)
{
    write("library.json", kLibrary);
    // The texts are written in a different order from the language list, and one caption asks for
    // 5 frames, so that neither the order nor the count can come out right by accident.
    write("shell.json", R"({"format":"gnorp-assets","version":1,"captions":{
        "btn_back": {"look": {"w": 200, "h": 60, "color": "#2a6"}, "mouse": true,
                     "text": {"fr": "Retour", "en": "Back", "nl": "Terug"}},
        "btn_main_no_yellow_47": {"frames": 5, "text": {"en": "No", "nl": "Nee", "fr": "Non"}},
        "game_lvl_txt": {"text": {"en": "Level", "nl": "Niveau", "fr": "Niveau"},
                         "children": [{"name": "level", "text": "1"}]}}})");
    const auto lib = AssetLibrary::loadDirectory(dir);
    const SymbolDef* back = lib.symbol("btn_back");
    ASSERT_NE(back, nullptr);
    // No "frames" was given: three languages and one spare frame make 4.
    EXPECT_EQ(back->frames, 4);
    // The labels follow the language list of library.json (en, nl, fr), not the order inside the
    // caption, and the spare frame is blank.
    EXPECT_EQ(back->frameLabels, (std::vector<std::string>{"Back", "Terug", "Retour", ""}));
    EXPECT_TRUE(back->mouseEnabled);
    // With 5 frames asked for, the three languages take frames 1 to 3 and the remaining two are
    // blank.
    EXPECT_EQ(lib.symbol("btn_main_no_yellow_47")->frameLabels,
              (std::vector<std::string>{"No", "Nee", "Non", "", ""}));
    const SymbolDef* txt = lib.symbol("game_lvl_txt");
    ASSERT_EQ(txt->placements.size(), 1u);
    // The child gives no frames of its own, so it spans 1..4, the expanded count and not just the
    // three languages.
    EXPECT_EQ(txt->placements[0].from, 1);
    EXPECT_EQ(txt->placements[0].to, 4) << "one text field across every language frame";
}

// One row of the table of refusals: a file to write, and what the error message must say about it.
struct BadCase {
    const char* what;
    const char* file;       // written as group.json unless it names library.json
    // Either a whole file, or only the part after the version. A body that starts with a quote is
    // the second kind and has to bring the final closing brace itself.
    const char* body;
    // Each of these must occur somewhere in the message, in no set order. They name the place and
    // the reason without pinning the whole wording.
    std::vector<const char*> fragments;
};

// Each row is loaded from a folder that holds the same valid fixtures plus the one bad file, so
// the only thing to complain about is what the row is named after.
TEST_F(AssetsTest, BadFilesAreRefusedWithFileSymbolAndField)
{
    // Left open on purpose: it ends in a comma, and the row's body supplies the rest of the
    // object.
    const std::string head = R"({"format":"gnorp-assets","version":1,)";
    // Some rows depend on numbers set elsewhere. sheet.png is 4 x 2 pixels, so cells of 2 x 2 give
    // 2 cells, too few for 3 frames, and a cell 8 wide does not fit once. Placements of "z" on
    // 1..5 and 5..9 collide on frame 5, since both ends of a range count. Caption rows miss or add
    // a language relative to en, nl, fr.
    const std::vector<BadCase> cases{
        {"malformed json", "group.json", "{\"format\": \"gnorp-assets\",\n \"version\": 1,\n oops}",
         {"group.json", "malformed JSON", "line 3"}},
        {"not an object", "group.json", "[1]", {"group.json", "object"}},
        {"wrong format", "group.json", R"({"format":"other","version":1})", {"group.json", "\"format\""}},
        {"newer version", "group.json", R"({"format":"gnorp-assets","version":2})", {"group.json", "\"version\"", "2"}},
        {"unknown top key", "group.json", R"({"format":"gnorp-assets","version":1,"symbol":{}})", {"group.json", "\"symbol\"", "unknown key"}},
        {"duplicate key", "group.json", R"({"format":"gnorp-assets","version":1,"symbols":{"a":{},"a":{"frames":2}}})",
         {"group.json", "\"a\"", "twice"}},
        {"unknown symbol key", "group.json", R"("symbols":{"lvl5":{"frmaes":3}}})", {"group.json", "symbol \"lvl5\"", "\"frmaes\"", "unknown key"}},
        {"frames not int", "group.json", R"("symbols":{"lvl5":{"frames":2.5}}})", {"symbol \"lvl5\"", "\"frames\"", "integer"}},
        {"frames zero", "group.json", R"("symbols":{"lvl5":{"frames":0}}})", {"symbol \"lvl5\"", "\"frames\""}},
        {"frames huge", "group.json", R"("symbols":{"lvl5":{"frames":-9223372036854775808}}})", {"\"frames\"", "range"}},
        {"bad colour", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"color":"#12345G"}}}})",
         {"symbol \"lvl5\"", "\"look.color\"", "#12345G"}},
        {"colour not string", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"color":255}}}})", {"\"look.color\""}},
        {"look without width", "group.json", R"("symbols":{"lvl5":{"look":{"h":1,"color":"#000"}}}})", {"\"look.w\"", "missing"}},
        {"negative height", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":-1,"color":"#000"}}}})", {"\"look.h\""}},
        {"mouse without look", "group.json", R"("symbols":{"lvl5":{"mouse":true}}})", {"symbol \"lvl5\"", "\"mouse\""}},
        {"labels count", "group.json", R"("symbols":{"lvl5":{"frames":2,"labels":["a"]}}})", {"\"labels\"", "one label per frame"}},
        {"frame names not an object", "group.json", R"("symbols":{"lvl5":{"frameNames":["open"]}}})", {"symbol \"lvl5\"", "\"frameNames\"", "object"}},
        {"frame name past the end", "group.json", R"("symbols":{"lvl5":{"frames":2,"frameNames":{"open":3}}}})",
         {"symbol \"lvl5\"", "\"frameNames.open\"", "frame 3 outside 1..2"}},
        {"frame name at zero", "group.json", R"("symbols":{"lvl5":{"frames":2,"frameNames":{"open":0}}}})", {"\"frameNames.open\"", "frame 0"}},
        {"frame name not a number", "group.json", R"("symbols":{"lvl5":{"frames":2,"frameNames":{"open":"2"}}}})", {"\"frameNames.open\"", "integer"}},
        {"empty frame name", "group.json", R"("symbols":{"lvl5":{"frames":2,"frameNames":{"":2}}}})", {"\"frameNames\"", "empty"}},
        {"child of unknown symbol", "group.json", R"("symbols":{"lvl5":{"children":[{"name":"z","symbol":"ghost"}]}}})",
         {"group.json", "symbol \"lvl5\"", "\"children[0].symbol\"", "ghost"}},
        {"child both kinds", "group.json", R"("symbols":{"lvl5":{"children":[{"symbol":"lvl5","text":"x"}]}}})", {"\"children[0]\"", "exactly one"}},
        {"child neither kind", "group.json", R"("symbols":{"lvl5":{"children":[{"name":"x"}]}}})", {"\"children[0]\""}},
        {"child unknown key", "group.json", R"("symbols":{"a":{},"lvl5":{"children":[{"symbol":"a","size":3}]}}})",
         {"\"children[0].size\"", "unknown key"}},
        {"child frame past end", "group.json", R"("symbols":{"a":{},"lvl5":{"frames":3,"children":[{"symbol":"a"},{"symbol":"a","to":4}]}}})",
         {"symbol \"lvl5\"", "\"children[1].to\"", "1..3"}},
        {"child frame zero", "group.json", R"("symbols":{"a":{},"lvl5":{"frames":3,"children":[{"symbol":"a","from":0}]}}})",
         {"\"children[0].from\""}},
        {"child from after to", "group.json", R"("symbols":{"a":{},"lvl5":{"frames":3,"children":[{"symbol":"a","from":3,"to":2}]}}})",
         {"\"children[0]\"", "after"}},
        {"overlapping name", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":9,"children":[{"name":"z","symbol":"a","to":5},{"name":"z","symbol":"a","from":5}]}}})",
         {"symbol \"lvl5\"", "\"children[1]\"", "overlapping placements of \"z\"", "frame 5"}},
        {"bad align", "group.json", R"("symbols":{"lvl5":{"children":[{"text":"x","align":"middle"}]}}})", {"\"children[0].align\"", "middle"}},
        {"caption missing language", "group.json", R"("captions":{"btn":{"text":{"en":"a","fr":"c"}}}})",
         {"group.json", "caption \"btn\"", "\"text.nl\"", "missing language \"nl\""}},
        {"caption unknown language", "group.json", R"("captions":{"btn":{"text":{"en":"a","nl":"b","fr":"c","xx":"d"}}}})",
         {"caption \"btn\"", "\"text.xx\""}},
        {"caption with labels", "group.json", R"("captions":{"btn":{"labels":[],"text":{}}}})", {"caption \"btn\"", "\"labels\""}},
        {"caption too few frames", "group.json", R"("captions":{"btn":{"frames":2,"text":{"en":"a","nl":"b","fr":"c"}}}})",
         {"caption \"btn\"", "\"frames\""}},
        {"sound kind", "group.json", R"("sounds":{"s01":{"kind":"noise"}}})", {"sound \"s01\"", "\"kind\"", "noise"}},
        {"sound length", "group.json", R"("sounds":{"s01":{"ms":0}}})", {"sound \"s01\"", "\"ms\""}},
        {"sound file escapes", "group.json", R"("sounds":{"s01":{"file":"../../etc/passwd"}}})", {"sound \"s01\"", "\"file\""}},
        {"sound file absolute", "group.json", R"("sounds":{"s01":{"file":"/etc/passwd"}}})", {"sound \"s01\"", "\"file\""}},
        {"sound file missing", "group.json", R"("sounds":{"s01":{"file":"audio/none.ogg"}}})",
         {"group.json", "sound \"s01\"", "\"file\"", "audio/none.ogg"}},
        {"symbol places itself", "group.json", R"("symbols":{"lvl5":{"children":[{"symbol":"lvl5"}]}}})",
         {"symbol \"lvl5\"", "places itself: lvl5 -> lvl5"}},
        {"symbols place each other", "group.json",
         R"("symbols":{"a":{"children":[{"symbol":"b"}]},"b":{"children":[{"symbol":"c"}]},"c":{"children":[{"symbol":"a"}]}}})",
         {"places itself: a -> b -> c -> a"}},
        {"look without colour or picture", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1}}}})", {"\"look.color\"", "missing"}},
        {"picture missing", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/none.png"}}}})",
         {"group.json", "symbol \"lvl5\"", "\"look.picture\"", "pictures/none.png", "no such file"}},
        {"picture damaged", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/damaged.png"}}}})",
         {"symbol \"lvl5\"", "\"look.picture\"", "pictures/damaged.png", "not a readable PNG"}},
        {"picture escapes", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"../x.png"}}}})",
         {"symbol \"lvl5\"", "\"look.picture\"", ".."}},
        {"sheet too short", "group.json",
         R"("symbols":{"lvl5":{"frames":3,"look":{"w":1,"h":1,"picture":{"file":"pictures/sheet.png","cellWidth":2,"cellHeight":2}}}}})",
         {"symbol \"lvl5\"", "\"look.picture\"", "holds 2 cells", "3 frames"}},
        {"sheet cell larger than the picture", "group.json",
         R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":{"file":"pictures/sheet.png","cellWidth":8,"cellHeight":2}}}}})",
         {"\"look.picture\"", "no whole cell"}},
        {"sheet with one cell size", "group.json",
         R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":{"file":"pictures/sheet.png","cellWidth":2}}}}})",
         {"\"look.picture\"", "both"}},
        {"svg missing", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/none.svg"}}}})",
         {"group.json", "symbol \"lvl5\"", "\"look.picture\"", "picture \"pictures/none.svg\": no such file"}},
        {"svg not an svg", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/note.svg"}}}})",
         {"symbol \"lvl5\"", "\"look.picture\"", "pictures/note.svg", "not an SVG"}},
        {"svg without a size", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/nosize.svg"}}}})",
         {"\"look.picture\"", "pictures/nosize.svg", "no viewBox"}},
        {"svg with a bad viewBox", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/flat.svg"}}}})",
         {"\"look.picture\"", "pictures/flat.svg", "bad viewBox"}},
        {"svg linked from outside", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/link.svg"}}}})",
         {"\"look.picture\"", "pictures/link.svg", "outside the assets folder"}},
        {"png linked from outside", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/link.png"}}}})",
         {"\"look.picture\"", "pictures/link.png", "outside the assets folder"}},
        {"sound linked from outside", "group.json", R"("sounds":{"s01":{"file":"audio/link.ogg"}}})",
         {"sound \"s01\"", "\"file\"", "audio/link.ogg", "outside the assets folder"}},
        {"svg escapes", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/../../x.svg"}}}})",
         {"symbol \"lvl5\"", "\"look.picture\"", ".."}},
        {"svg is a folder", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/folder.svg"}}}})",
         {"\"look.picture\"", "pictures/folder.svg", "not a regular file"}},
        {"svg too large", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":"pictures/huge.svg"}}}})",
         {"\"look.picture\"", "pictures/huge.svg", "larger than 4194304 bytes"}},
        {"svg as a sheet", "group.json",
         R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":{"file":"pictures/ok.svg","cellWidth":2,"cellHeight":2}}}}})",
         {"\"look.picture\"", "an SVG is one picture"}},
        {"frame pictures empty", "group.json", R"("symbols":{"lvl5":{"look":{"w":1,"h":1,"picture":[]}}}})",
         {"symbol \"lvl5\"", "\"look.picture\"", "at least one"}},
        {"frame picture without a file", "group.json",
         R"("symbols":{"lvl5":{"frames":4,"look":{"w":1,"h":1,"picture":[{"from":1,"to":2}]}}}})",
         {"\"look.picture[0].file\"", "missing"}},
        {"frame picture past the frames", "group.json",
         R"("symbols":{"lvl5":{"frames":4,"look":{"w":1,"h":1,"picture":[{"from":3,"to":5,"file":"pictures/ok.svg"}]}}}})",
         {"\"look.picture[0].to\"", "frame 5 outside 1..4"}},
        {"frame picture backwards", "group.json",
         R"("symbols":{"lvl5":{"frames":4,"look":{"w":1,"h":1,"picture":[{"from":3,"to":2,"file":"pictures/ok.svg"}]}}}})",
         {"\"look.picture[0]\"", "\"from\" 3 after \"to\" 2"}},
        {"frame pictures overlap", "group.json",
         R"("symbols":{"lvl5":{"frames":9,"look":{"w":1,"h":1,"picture":[{"from":1,"to":4,"file":"pictures/ok.svg"},
            {"from":7,"to":9,"file":"pictures/ok.svg"},{"from":4,"to":6,"file":"pictures/sheet.png"}]}}}})",
         {"\"look.picture[2]\"", "frames 4..6 overlap those of [0] (1..4)"}},
        {"frame picture missing", "group.json",
         R"("symbols":{"lvl5":{"frames":4,"look":{"w":1,"h":1,"picture":[{"from":1,"to":2,"file":"pictures/ok.svg"},
            {"from":3,"to":4,"file":"pictures/none.svg"}]}}}})",
         {"symbol \"lvl5\"", "\"look.picture[1].file\"", "picture \"pictures/none.svg\": no such file"}},
        {"frame picture as a sheet", "group.json",
         R"("symbols":{"lvl5":{"frames":4,"look":{"w":1,"h":1,"picture":[{"from":1,"to":2,"file":{"file":"pictures/sheet.png"}}]}}}})",
         {"\"look.picture[0].file\"", "expected a file name"}},
        {"scale with scaleX", "group.json",
         R"("symbols":{"a":{},"lvl5":{"children":[{"symbol":"a","scale":2,"scaleX":1}]}}})",
         {"\"children[0].scale\"", "either \"scale\" or \"scaleX\"/\"scaleY\""}},
        {"alpha above 1", "group.json", R"("symbols":{"a":{},"lvl5":{"children":[{"symbol":"a","alpha":1.5}]}}})",
         {"symbol \"lvl5\"", "\"children[0].alpha\"", "from 0 to 1"}},
        {"rotation not a number", "group.json", R"("symbols":{"a":{},"lvl5":{"children":[{"symbol":"a","rotation":"90"}]}}})",
         {"\"children[0].rotation\"", "expected a number"}},
        {"transform on a text field", "group.json", R"("symbols":{"lvl5":{"children":[{"text":"hi","rotation":90}]}}})",
         {"\"children[0].rotation\"", "unknown key"}},
        {"tween on one frame", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":4,"children":[{"symbol":"a","from":2,"to":2,"tween":{"x":5}}]}}})",
         {"\"children[0].tween\"", "\"to\" (2) must come after \"from\" (2)"}},
        {"tween unknown key", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":4,"children":[{"symbol":"a","tween":{"x":5,"colour":1}}]}}})",
         {"\"children[0].tween.colour\"", "unknown key"}},
        {"tween every 0 frames", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":4,"children":[{"symbol":"a","tween":{"x":5,"every":0}}]}}})",
         {"\"children[0].tween.every\"", "1 or more"}},
        {"tween of nothing", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":4,"children":[{"symbol":"a","tween":{"ease":"in"}}]}}})",
         {"\"children[0].tween\"", "names no value"}},
        {"tween ease", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":4,"children":[{"symbol":"a","tween":{"x":1,"ease":"bounce"}}]}}})",
         {"\"children[0].tween.ease\"", "\"bounce\""}},
        {"tween alpha", "group.json",
         R"("symbols":{"a":{},"lvl5":{"frames":4,"children":[{"symbol":"a","tween":{"alpha":-0.5}}]}}})",
         {"\"children[0].tween.alpha\"", "from 0 to 1"}},
        {"loop not a bool", "group.json", R"("symbols":{"lvl5":{"frames":4,"loop":0}}})",
         {"symbol \"lvl5\"", "\"loop\"", "true or false"}},
        {"languages elsewhere", "group.json", R"("languages":["en"]})", {"group.json", "\"languages\"", "library.json"}},
        {"stage disagrees", "library.json",
         R"({"format":"gnorp-assets","version":1,"languages":["en","nl","fr"],"stage":{"width":800,"height":600}})",
         {"library.json", "\"stage\"", "1024 x 768"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left from the row before could raise its own error first, and the links of
        // writeSvgFixtures could not be made a second time.
        fs::remove_all(dir);
        fs::create_directory(dir);
        std::string body = c.body;
        // A body that opens with a brace, a bracket or anything else but a quote is written as it
        // stands; the rows about the format, the version and broken JSON need that.
        if (body.starts_with("\"")) body = head + body;
        // The row about the stage brings its own library.json; for the others the standard one is
        // needed, because it defines the languages.
        if (std::string(c.file) != "library.json") write("library.json", kLibrary);
        write(c.file, body);
        // Starts with the real PNG signature and then breaks off into text, so a look at the first
        // bytes alone would not catch it.
        write("pictures/damaged.png", "\x89PNG\r\n\x1a\nnot really");
        writePicture("pictures/sheet.png", 4, 2);
        writeSvgFixtures();
        try {
            AssetLibrary::loadDirectory(dir);
            // Reached only when nothing was thrown. It records the failure and goes on, so the
            // remaining rows still run.
            ADD_FAILURE() << "loaded without complaint";
        } catch (const AssetError& e) {
            const std::string msg = e.what();
            // The message is printed with the missing fragment, since one row may fail on several
            // fragments at once.
            for (const char* f : c.fragments) EXPECT_NE(msg.find(f), std::string::npos) << "missing \"" << f << "\" in: " << msg;
        }
    }
}

// Follows pictures from the file to the draw list: what is loaded, what is shared between symbols,
// and which cell of a sheet each frame draws.
TEST_F(AssetsTest, PicturesLoadOnceAndASheetShowsACellPerFrame)
{
    write("library.json", kLibrary);
    writePicture("pictures/room.png", 3, 2);
    writePicture("pictures/bird.png", 4, 4);   // four cells of 2 x 2
    // "room" has a picture and no colour, which is enough for a look. "bird" has 3 frames on a
    // sheet of 4 cells: a sheet may hold more cells than frames, though not fewer.
    write("group.json", R"({"format":"gnorp-assets","version":1,"symbols":{
        "room": {"look": {"w": 1024, "h": 768, "picture": "pictures/room.png"}},
        "room2": {"look": {"w": 10, "h": 10, "color": "#123", "picture": "pictures/room.png"}},
        "bird": {"frames": 3, "look": {"w": 20, "h": 20, "color": "#fff",
                 "picture": {"file": "pictures/bird.png", "cellWidth": 2, "cellHeight": 2}}}}})");
    // Not const, because the library is moved into the runtime further down.
    auto lib = AssetLibrary::loadDirectory(dir);
    const auto& room = lib.symbol("room")->look.picture;
    ASSERT_TRUE(room);
    EXPECT_EQ(room->file, "pictures/room.png");
    EXPECT_EQ(room->width, 3);
    // A picture given by its file name alone is a single cell, whatever its size.
    EXPECT_EQ(room->cells(), 1);
    // Row 1 of a picture 3 wide, column 2: pixel 1 * 3 + 2 = 5, byte 20, the red one. writePicture
    // set red to x * 10, so 2 gives 20.
    EXPECT_EQ(room->rgba[(1 * 3 + 2) * 4], 20);   // pixel (2, 1) is red 20
    // Compares the pointers, not the pixels: both symbols must hold the same object.
    EXPECT_EQ(lib.symbol("room2")->look.picture, room) << "one file, one copy of its pixels";
    const auto& bird = lib.symbol("bird")->look.picture;
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->cells(), 4);

    // Clips are created by name from the runtime's library, so it has to be handed over before
    // createClip is called.
    Runtime::reset(std::move(lib));
    auto clip = std::dynamic_pointer_cast<MovieClip>(createClip("bird"));
    ASSERT_TRUE(clip);
    Runtime::get().stage().addChild(clip);
    std::vector<int> cells;
    for (int frame : {1, 2, 3}) {
        // Each frame is set by hand and the draw list taken at once; no ticks are run in between.
        clip->gotoAndStop(frame);
        const auto items = collectDrawList(Runtime::get().stage());
        // The clip is the only thing on the stage that draws, so one item is expected, and reading
        // items[0] is sound after this.
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].picture, bird);
        cells.push_back(items[0].pictureCell);
    }
    // Frames count from 1 and cells from 0, so frame n shows cell n - 1.
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2}));
    // Puts the runtime back to a state without this test's library, so that later tests do not
    // meet its symbols or the clip on the stage.
    Runtime::reset();
}

// Loading reads an SVG only as far as its size and its place on disk; the pixels are left to the
// drawing side.
TEST_F(AssetsTest, SvgPicturesAreCheckedAtLoadButNotDecoded)
{
    write("library.json", kLibrary);
    // A prologue before the root, width and height in pixels winning over the viewBox, and a viewBox alone.
    write("pictures/sign.svg", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- sign -->\n<!DOCTYPE svg>\n"
                               R"(<svg width="120px" height='60' viewBox="0,0 12 6" xmlns="http://www.w3.org/2000/svg"/>)");
    // A width in percent is no size in pixels, so the viewBox decides. Its size is the third and
    // fourth number, 40.5 x 80; the first two are only its origin.
    write("pictures/tree.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%" viewBox="-5 -5 40.5 80"></svg>)");
    // The tree is named by an object with a "file" and no cell size, which is as good as the plain
    // file name and is allowed for an SVG.
    write("group.json", R"({"format":"gnorp-assets","version":1,"symbols":{
        "sign": {"look": {"w": 100, "h": 50, "picture": "pictures/sign.svg"}},
        "sign2": {"look": {"w": 10, "h": 5, "color": "#123", "picture": "pictures/sign.svg"}},
        "tree": {"look": {"w": 40, "h": 80, "picture": {"file": "pictures/tree.SVG"}}}}})");
    // Gives the file the capital ending that the symbol names. This must come before the load, and
    // it shows that an SVG is recognised whatever the case of its ending.
    fs::rename(dir / "pictures/tree.svg", dir / "pictures/tree.SVG");
    auto lib = AssetLibrary::loadDirectory(dir);
    const auto& sign = lib.symbol("sign")->look.picture;
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->vector());
    // 120 comes from the width in pixels; the viewBox alone would have given 12.
    EXPECT_EQ(sign->svgWidth, 120);
    EXPECT_EQ(sign->svgHeight, 60);
    // Unlike the symbol's file, this is the full path on disk, so the one who draws the picture
    // can open it later without knowing the assets folder.
    EXPECT_EQ(sign->path, (dir / "pictures/sign.svg").string());
    EXPECT_TRUE(sign->rgba.empty()) << "an SVG is rasterised by whoever draws it, not at load";
    EXPECT_EQ(lib.symbol("sign2")->look.picture, sign) << "one file, one picture";
    const auto& tree = lib.symbol("tree")->look.picture;
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->vector());
    EXPECT_DOUBLE_EQ(tree->svgWidth, 40.5);
    EXPECT_EQ(tree->svgHeight, 80);
}

// A look may list a picture for each run of frames. The runs need be neither sorted nor complete,
// and a frame without one draws nothing.
TEST_F(AssetsTest, APicturePerRunOfFramesShowsOnItsFramesAndNothingBetween)
{
    write("library.json", kLibrary);
    write("pictures/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)");
    write("pictures/b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)");
    writePicture("pictures/c.png", 2, 2);
    // Runs out of order, a gap at frames 5..6, frame 10 uncovered; b.svg serves two runs.
    write("group.json", R"({"format":"gnorp-assets","version":1,"symbols":{
        "laugh": {"frames": 10, "look": {"w": 40, "h": 40, "picture": [
            {"from": 7, "to": 8, "file": "pictures/c.png"},
            {"from": 1, "to": 2, "file": "pictures/a.svg"},
            {"from": 3, "to": 4, "file": "pictures/b.svg"},
            {"from": 9, "to": 9, "file": "pictures/b.svg"}]}}}})");
    // Loads straight into the runtime, as this test looks only at what is drawn and not at the
    // library itself.
    Runtime::reset(AssetLibrary::loadDirectory(dir));
    auto clip = std::dynamic_pointer_cast<MovieClip>(createClip("laugh"));
    ASSERT_TRUE(clip);
    Runtime::get().stage().addChild(clip);
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 10; ++frame) {
        clip->gotoAndStop(frame);
        const auto items = collectDrawList(Runtime::get().stage());
        // Three outcomes are told apart: "-" when nothing is drawn, the file when a picture is,
        // and "colour" for an item without a picture. The last is expected on no frame here, not
        // even in the gaps.
        shown.push_back(items.empty() ? "-" : items.at(0).picture ? items[0].picture->file : "colour");
    }
    // Index 0 is frame 1. Frames 5, 6 and 10 are in no run, and frame 9 shows b.svg again after
    // c.png.
    EXPECT_EQ(shown, (std::vector<std::string>{"pictures/a.svg", "pictures/a.svg", "pictures/b.svg", "pictures/b.svg",
                                               "-", "-", "pictures/c.png", "pictures/c.png", "pictures/b.svg", "-"}));
    // The look still takes its place for presses and bounds on an uncovered frame.
    EXPECT_EQ(clip->stageBounds(), (Rect{0, 0, 40, 40}));
    Runtime::reset();
}

// A group file holding the given symbols, and generated runs of symbols for the size checks.
std::string group(const std::string& symbols, const std::string& captions = "")
{
    // Both sections are written even when one is empty, so callers pass only the entries, without
    // outer braces and without a trailing comma.
    return R"({"format":"gnorp-assets","version":1,"symbols":{)" + symbols + R"(},"captions":{)" + captions + "}}";
}

// s0 places s1 `copies` times, s1 places s2, ... and s<count> places nothing.
std::string chain(int count, int copies)
{
    // The number of clips multiplies at each step while the file stays small: with 2 copies and a
    // count of 40 the tree under s0 ends in 2^40 clips. With one copy it is a plain chain of count
    // + 1 levels.
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "\"s" + std::to_string(i) + "\":{\"children\":[";
        // A comma goes before each copy but the first, so the array is valid for one copy as for
        // several.
        for (int c = 0; c < copies; ++c) out += std::string(c ? "," : "") + "{\"symbol\":\"s" + std::to_string(i + 1) + "\"}";
        // This trailing comma is fine because the last symbol, added after the loop, always
        // follows it.
        out += "]},";
    }
    return out + "\"s" + std::to_string(count) + "\":{}";
}

// `count` entries named PREFIX0.. with the same body.
std::string many(const std::string& prefix, int count, const std::string& body)
{
    // Unlike chain, the entries are separated and not ended by commas, so the result can close a
    // section as it stands.
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(i ? "," : "") + "\"" + prefix + std::to_string(i) + "\":" + body;
    return out;
}

TEST_F(AssetsTest, SizesPastTheLimitsAreRefusedNamingFileSymbolAndField)
{
    // Each of these once crashed the loader, exhausted the memory of whatever built the clips, or was
    // reported without the file: a chain nesting past the stack, a tree of 2^40 clips, frame counts a stop
    // script or label is made for, and numbers past the range of a double.
    const std::string caption = R"({"frames":100000000,"text":{"en":"a","nl":"b","fr":"c"}})";
    // In the chain of 30000, s30000 is one level deep, so s29936 is the first to reach 65. With
    // two copies a tree below s25 holds 2^16 - 2 = 65534 clips and below s24 2^17 - 2 = 131070, so
    // s24 is the first past 100000. Of 101 symbols with 10000 frames, 100 just fill the million;
    // s99 is named because it comes last by name, after s100. Six sounds of 600000 ms make
    // 3600000, so the seventh, s6, is too much.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {group(chain(30000, 1)), {"group.json: symbol \"s29936\", field \"children[0]\"", "nest 65 levels deep, more than 64",
                                  "s29936 -> s29937 -> s29938 -> s29939 -> ... -> s29998 -> s29999 -> s30000"}},
        {group(chain(40, 2)), {"group.json: symbol \"s24\", field \"children\"", "more than 100000 clips"}},
        {group(R"("a":{"frames":1000000000})"), {"group.json: symbol \"a\", field \"frames\"", "more than a symbol may have (10000)"}},
        {group("", many("c", 40, caption)), {"group.json: caption \"c0\", field \"frames\"", "(10000)"}},
        {group(many("s", 101, R"({"frames":10000})")), {"group.json: symbol \"s99\", field \"frames\"", "more than 1000000"}},
        {group(R"("a":{"frames":1e400})"), {"group.json: symbol \"a\", field \"frames\": number 1e400 is out of range (line 1)"}},
        {group(R"("a":{},"b":{"children":[{"symbol":"a"},
                 {"symbol":"a","x":-2e999}]})"), {"symbol \"b\", field \"children[1].x\"", "-2e999", "line 2"}},
        {R"({"format":"gnorp-assets","version":1e999})", {"group.json: field \"version\": number 1e999 is out of range"}},
        {R"({"format":"gnorp-assets","version":1,"sounds":{"s":{"ms":1e12}}})", {"group.json: sound \"s\", field \"ms\"", "(600000)"}},
        {R"({"format":"gnorp-assets","version":1,"sounds":{)" + many("s", 7, R"({"ms":600000})") + "}}",
         {"group.json: sound \"s6\", field \"ms\"", "more than 3600000 ms"}},
    };
    for (const auto& [body, fragments] : cases) {
        // The rows have no title of their own; the first fragment, which names the file and mostly
        // the entry, serves as one.
        SCOPED_TRACE(fragments.front());
        fs::remove_all(dir);
        // Also brings back the folder that the line above removed.
        write("library.json", kLibrary);
        write("group.json", body);
        try {
            AssetLibrary::loadDirectory(dir);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const AssetError& e) {
            const std::string msg = e.what();
            for (const auto& f : fragments) EXPECT_NE(msg.find(f), std::string::npos) << "missing \"" << f << "\" in: " << msg;
        }
    }
}

// Runs the loader with tiny limits so that the boundary itself can be tested: for each limit one
// library that just reaches it and one that goes a single step past it.
TEST_F(AssetsTest, EachLimitHoldsUpToItsValue)
{
    // Only these four are lowered; the other limits keep their defaults and do not come into play
    // in such small libraries.
    AssetLimits small;
    small.frames = 4;
    small.totalFrames = 10;
    small.nesting = 3;
    small.placements = 5;
    struct Case {
        const char* what;
        std::string symbols;
        const char* refusal;   // nullptr: loads
    };
    // A text field counts as a placement like a placed symbol does, which makes it the cheapest
    // way to fill a tree.
    const std::string text = R"({"text":"t"})";
    // Frames of the library: 4 + 4 + 2 is 10 and loads, 4 + 4 + 3 is 11 and is blamed on "c", the
    // symbol that brings the sum over. Nesting: chain(2, 1) is s0, s1, s2, so 3 levels; chain(3,
    // 1) has 4. Placements: two trees of "b" make 2 * 3 = 6, one more than 5.
    const std::vector<Case> cases{
        {"frames at the limit", R"("a":{"frames":4})", nullptr},
        {"frames past it", R"("a":{"frames":5})", "symbol \"a\", field \"frames\": 5 frames is more than a symbol may have (4)"},
        {"library frames at the limit", R"("a":{"frames":4},"b":{"frames":4},"c":{"frames":2})", nullptr},
        {"library frames past it", R"("a":{"frames":4},"b":{"frames":4},"c":{"frames":3})",
         "symbol \"c\", field \"frames\": brings the frames of all symbols and captions to more than 10"},
        {"nesting at the limit", chain(2, 1), nullptr},
        {"nesting past it", chain(3, 1), "symbol \"s0\", field \"children[0]\": placements nest 4 levels deep, more than 3: s0 -> s1 -> s2 -> s3"},
        // b places two text fields: a tree of b is 3 placements, so a places 1 + 2 + 2 or 2 * 3.
        {"placements at the limit", R"("b":{"children":[)" + text + "," + text + R"(]},"a":{"children":[{"symbol":"b"},)" +
                                        text + "," + text + "]}", nullptr},
        {"placements past it", R"("b":{"children":[)" + text + "," + text + R"(]},"a":{"children":[{"symbol":"b"},{"symbol":"b"}]})",
         "symbol \"a\", field \"children\": its tree places more than 5 clips"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        write("library.json", kLibrary);
        write("group.json", group(c.symbols));
        // A row at the limit has no message to check, so it ends here, and the rest of the loop is
        // for refusals only.
        if (!c.refusal) {
            EXPECT_NO_THROW(AssetLibrary::loadDirectory(dir, small));
            continue;
        }
        try {
            AssetLibrary::loadDirectory(dir, small);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// Takes the limit from the file itself: exactly its size must load, one byte less must not.
TEST_F(AssetsTest, AnAssetFileIsReadUpToItsSizeLimit)
{
    write("library.json", kLibrary);
    // The long label is there only to make the file larger than library.json; see the check below.
    write("group.json", group(R"("a":{"frames":4,"look":{"w":9,"h":9,"color":"#123456","label":"a symbol with a long enough label"}})"));
    const auto size = fs::file_size(dir / "group.json");
    // The same limit applies to library.json. Being strictly smaller, it still fits when the limit
    // drops by one byte, so the refusal can only be about group.json.
    ASSERT_GT(size, fs::file_size(dir / "library.json"));
    AssetLimits limits;
    limits.fileBytes = size;
    EXPECT_NO_THROW(AssetLibrary::loadDirectory(dir, limits));
    limits.fileBytes = size - 1;
    try {
        AssetLibrary::loadDirectory(dir, limits);
        ADD_FAILURE() << "loaded without complaint";
    } catch (const AssetError& e) {
        // The whole message is compared here, as the file was not read and there is no symbol or
        // field to name.
        EXPECT_EQ(std::string(e.what()), "group.json: cannot be read: larger than " + std::to_string(size - 1) + " bytes");
    }
}

// The limit on pixels is for the whole library, and a file counts once however many symbols use it
// and however they cut it.
TEST_F(AssetsTest, PicturePixelsAreCountedOncePerFileAndShared)
{
    write("library.json", kLibrary);
    writePicture("pictures/sheet.png", 4, 4);   // 16 pixels
    writePicture("pictures/small.png", 2, 2);   // 4 pixels
    writePicture("pictures/more.png", 1, 1);
    // The sheet serves four symbols, cut three ways; with the small picture the library holds 20 pixels.
    const std::string symbols = R"(
        "a": {"frames": 4, "look": {"w": 9, "h": 9, "picture": {"file": "pictures/sheet.png", "cellWidth": 2, "cellHeight": 2}}},
        "b": {"frames": 16, "look": {"w": 9, "h": 9, "picture": {"file": "pictures/sheet.png", "cellWidth": 1, "cellHeight": 1}}},
        "c": {"look": {"w": 9, "h": 9, "picture": "pictures/sheet.png"}},
        "d": {"frames": 2, "look": {"w": 9, "h": 9, "picture": [{"from": 1, "to": 1, "file": "pictures/sheet.png"},
                                                                {"from": 2, "to": 2, "file": "pictures/small.png"}]}})";
    write("group.json", group(symbols));
    AssetLimits limits;
    // Exactly 16 + 4. Were the sheet counted again for each of its four symbols, this limit would
    // be far too low and the load would fail.
    limits.picturePixels = 20;
    const auto lib = AssetLibrary::loadDirectory(dir, limits);
    const auto& a = *lib.symbol("a")->look.picture;
    const auto& b = *lib.symbol("b")->look.picture;
    const auto& c = *lib.symbol("c")->look.picture;
    // The sheet of 4 x 4 gives 4 cells when cut 2 x 2, 16 when cut 1 x 1, and 1 when not cut.
    EXPECT_EQ(std::vector<int>({a.cells(), b.cells(), c.cells()}), std::vector<int>({4, 16, 1}));
    // The three are separate pictures, since their cells differ, so it is the pixel store under
    // them that must be shared, not the picture object as for two equal looks.
    EXPECT_TRUE(a.rgba.sharedWith(b.rgba) && a.rgba.sharedWith(c.rgba)) << "one file, its pixels held once";
    // Entry 0 of the list is the run on frame 1, the one that names the sheet; a list of runs
    // draws on the same store.
    EXPECT_TRUE(a.rgba.sharedWith((*lib.symbol("d")->look.framePictures)[0].picture->rgba));
    // Row 3 of a picture 4 wide, column 2: pixel 14, byte 56, the red one, which is 2 * 10.
    EXPECT_EQ(b.rgba[(3 * 4 + 2) * 4], 20) << "pixel (2, 3) of the sheet";

    // One pixel more is refused, naming the symbol that asks for it.
    write("group.json", group(symbols + R"(, "e": {"look": {"w": 9, "h": 9, "picture": "pictures/more.png"}})"));
    try {
        AssetLibrary::loadDirectory(dir, limits);
        ADD_FAILURE() << "loaded without complaint";
    } catch (const AssetError& e) {
        // The 20 pixels are used up by the symbols before "e", so 0 are left, and even a picture
        // of 1 x 1 is too much. The message gives both numbers.
        EXPECT_NE(std::string(e.what()).find("group.json: symbol \"e\", field \"look.picture\": picture \"pictures/more.png\": "
                                             "1 x 1 pixels is more than the 0 left"),
                  std::string::npos)
            << e.what();
    }
}

// Covers what a walk through the folder can meet besides plain files and folders. The error names
// the entry by its path relative to the assets folder.
TEST_F(AssetsTest, LinksToFoldersAndFilesThatAreNotRegularAreRefused)
{
    // Links to folders are not followed (a link to the folder itself or a parent never ends), and a *.json
    // that is a pipe or a link to nothing is refused rather than opened or skipped.
    const fs::path elsewhere = dir.string() + "-elsewhere";
    struct Case {
        const char* what;
        // Run only after the folder has been emptied and filled again, which is why the rows hold
        // functions and do not make the links while the table is built.
        std::function<void()> plant;
        const char* refusal;
    };
    // The target of a relative link is read from the folder the link is in: "." in pictures/ is
    // pictures/ itself, and "../.." is the folder above dir.
    const std::vector<Case> cases{
        {"a link to its own folder", [&] { fs::create_directory_symlink(".", dir / "pictures/again"); },
         "pictures/again: a link to a folder"},
        {"a link to a parent", [&] { fs::create_directory_symlink("../..", dir / "pictures/up"); }, "pictures/up: a link to a folder"},
        {"a link to a folder outside", [&] {
             fs::create_directories(elsewhere);
             // A valid file, so if the link were followed, the load would succeed and the row
             // would fail.
             std::ofstream(elsewhere / "more.json") << R"({"format":"gnorp-assets","version":1})";
             fs::create_directory_symlink(elsewhere, dir / "more");
         },
         "more: a link to a folder"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0); }, "pipe.json: not a regular file"},
        {"a link to nothing", [&] { fs::create_symlink("gone.json", dir / "dangling.json"); }, "dangling.json: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes links as links: what they point to, such as the folder above dir, is left alone.
        fs::remove_all(dir);
        fs::remove_all(elsewhere);
        write("library.json", kLibrary);
        // Valid in itself; it is written to make pictures/, where the first two rows plant their
        // links.
        write("pictures/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)");
        c.plant();
        try {
            AssetLibrary::loadDirectory(dir);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
    // The last rows plant nothing there, but removing a folder that does not exist is no error, so
    // this needs no check.
    fs::remove_all(elsewhere);
    // Files and folders alone load.
    fs::remove_all(dir);
    write("library.json", kLibrary);
    write("pictures/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)");
    // The folder's name ends in .json, yet it is a folder and has to be entered: the file inside
    // defines "x", which the next line looks for.
    write("levels/x.json/inner.json", R"({"format":"gnorp-assets","version":1,"symbols":{"x":{}}})");
    EXPECT_TRUE(AssetLibrary::loadDirectory(dir).symbol("x"));
}

// Keys are read into objects of any length: a short one is scanned, a long one looked up, and a key twice is
// refused in either, naming the entry; names are found in a long object as in a short one.
TEST_F(AssetsTest, AKeyTwiceIsRefusedInObjectsOfEveryLength)
{
    // The lengths lie on both sides of 16 and at it, with 1 and 40 as the plain short and long
    // cases, so that an error of one at the change of method would show.
    for (int count : {1, 15, 16, 17, 40}) {
        SCOPED_TRACE(count);
        std::string names;
        // The values go round 1, 2, 3, so they stay within the 3 frames of the symbol however many
        // names there are.
        for (int i = 0; i < count; ++i) names += (i ? "," : "") + std::string("\"n") + std::to_string(i) + "\":" + std::to_string(1 + i % 3);
        fs::remove_all(dir);
        write("library.json", kLibrary);
        write("group.json", group(R"("a":{"frames":3,"frameNames":{)" + names + "}}"));
        const auto lib = AssetLibrary::loadDirectory(dir);
        ASSERT_EQ(lib.symbol("a")->frameNames.size(), static_cast<std::size_t>(count));
        // Looks for the name added last. With 40 names that is n39, with the value 1 + 39 % 3 = 1.
        EXPECT_EQ(lib.symbol("a")->frameNames.at("n" + std::to_string(count - 1)), 1 + (count - 1) % 3);

        // Repeats the first key at the very end, as far as possible from where it was seen before.
        // With one name the two stand side by side.
        write("group.json", group(R"("a":{"frames":3,"frameNames":{)" + names + R"(,"n0":2}})"));
        try {
            AssetLibrary::loadDirectory(dir);
            ADD_FAILURE() << "loaded with a key twice";
        } catch (const AssetError& e) {
            const std::string msg = e.what();
            // Only the start and the end of the message are fixed; what stands between them is
            // left open.
            EXPECT_TRUE(msg.starts_with("group.json: symbol \"a\", field \"frameNames.")) << msg;
            EXPECT_TRUE(msg.ends_with(": key \"n0\" appears twice in one object")) << msg;
        }
    }
}

// A file an asset names is read as a path: ".." as a whole part leaves the folder, anything else stays in it
// and names the file it spells.
TEST_F(AssetsTest, FileNamesAreReadAsPaths)
{
    // A name as it would stand in a symbol's look, and whether it loads.
    struct Case {
        const char* file;
        const char* refusal;   // nullptr: loads as an SVG
    };
    // The names with two dots inside a longer part are ordinary file names. The path that leaves
    // pictures/ and comes straight back is refused all the same, though it would end inside the
    // folder: ".." as a part is enough.
    const std::vector<Case> cases{
        {"pictures/ok.svg", nullptr},
        {"pictures/./ok.svg", nullptr},
        {"pictures//ok.svg", nullptr},
        {"pictures/..ok.svg", nullptr},
        {"pictures/ok..svg", nullptr},
        {"pictures/OK.Svg", nullptr},
        {"pictures/../pictures/ok.svg", "must not leave the assets folder"},
        {"..", "must not leave the assets folder"},
        {"pictures/..", "must not leave the assets folder"},
        {"/pictures/ok.svg", "must be relative to the assets folder"},
        {"", "empty file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(dir);
        write("library.json", kLibrary);
        // Each name that should load has a file spelled just like it. The forms with "./" and "//"
        // have none of their own, as they lead to ok.svg.
        for (const char* name : {"pictures/ok.svg", "pictures/..ok.svg", "pictures/ok..svg", "pictures/OK.Svg"}) {
            write(name, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)");
        }
        // The name goes into the JSON as it is, without escaping, so a row may not use quotes or
        // backslashes.
        write("group.json", group(R"("a":{"look":{"w":4,"h":4,"picture":")" + std::string(c.file) + R"("}})"));
        try {
            const auto lib = AssetLibrary::loadDirectory(dir);
            // A row that expects a refusal and loads all the same fails here.
            EXPECT_EQ(c.refusal, nullptr) << "loaded";
            EXPECT_TRUE(lib.symbol("a")->look.picture->vector());
        } catch (const AssetError& e) {
            // Stops the test at a row that should have loaded, because the search below needs a
            // text to look for.
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// A picture reached through links that stay inside the assets folder loads, whether the link is relative or
// spells the folder's own path; one that leads out is refused.
TEST_F(AssetsTest, LinksInsideTheFolderAreFollowed)
{
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)";
    write("library.json", kLibrary);
    write("art/real.svg", svg);
    fs::create_directories(dir / "pictures");
    // The target is read from pictures/, where the link is, so it takes one step up to reach art/.
    fs::create_symlink("../art/real.svg", dir / "pictures/relative.svg");
    fs::create_symlink(fs::absolute(dir / "art/real.svg"), dir / "pictures/absolute.svg");
    // Leads to a folder inside the assets, so it is refused for being a link to a folder, not for
    // where it goes. It has to go again before the two file links can be tested.
    fs::create_directory_symlink("../art", dir / "pictures/art");
    write("group.json", group(R"("r":{"look":{"w":4,"h":4,"picture":"pictures/relative.svg"}},)"
                              R"("s":{"look":{"w":4,"h":4,"picture":"pictures/absolute.svg"}})"));
    try {
        const auto lib = AssetLibrary::loadDirectory(dir);
        ADD_FAILURE() << "a link to a folder was followed";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("pictures/art: a link to a folder"), std::string::npos) << e.what();
    }
    // Removes the link only; art/ and the picture in it stay, and the links to the file still need
    // them.
    fs::remove(dir / "pictures/art");
    const auto lib = AssetLibrary::loadDirectory(dir);
    // A width of 4 is that of the real file, so the link was followed and the SVG behind it was
    // read.
    EXPECT_EQ(lib.symbol("r")->look.picture->svgWidth, 4);
    EXPECT_EQ(lib.symbol("s")->look.picture->svgWidth, 4);

    // Set in the fixture's member, so TearDown deletes the file even if a check below fails.
    outside = dir.string() + "-outside.svg";
    std::ofstream(outside) << svg;
    // From pictures/ one step up is dir and the second is its parent, where the outside file lies.
    fs::create_symlink("../../" + fs::path(outside).filename().string(), dir / "pictures/out.svg");
    write("group.json", group(R"("o":{"look":{"w":4,"h":4,"picture":"pictures/out.svg"}})"));
    try {
        AssetLibrary::loadDirectory(dir);
        ADD_FAILURE() << "a link out of the folder was followed";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("lies outside the assets folder"), std::string::npos) << e.what();
    }
}

// Symbols and captions share one set of names: a caption clashes with a symbol of the same name in
// another file.
TEST_F(AssetsTest, NameDefinedInTwoFilesNamesBoth)
{
    write("library.json", kLibrary);
    write("a.json", R"({"format":"gnorp-assets","version":1,"symbols":{"lvl5":{}}})");
    // The caption is complete, with an empty text for each of the three languages, so the name is
    // the only problem in it.
    write("b/b.json", R"({"format":"gnorp-assets","version":1,"captions":{"lvl5":{"text":{"en":"","nl":"","fr":""}}}})");
    try {
        AssetLibrary::loadDirectory(dir);
        ADD_FAILURE() << "loaded without complaint";
    } catch (const AssetError& e) {
        const std::string msg = e.what();
        // The error is placed in the later file, b/b.json, and points back to the earlier one.
        EXPECT_NE(msg.find("b/b.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("first in a.json"), std::string::npos) << msg;
    }
}

// Files are read side by side, so a small file late in the order is done long before a large one ahead of it.
// The problem reported is still the one a reading in the files' order meets first, whichever file finishes
// first: the large file's own, or a name it defines again before the entry that is wrong.
TEST_F(AssetsTest, TheFirstProblemInTheFilesOrderIsTheOneReported)
{
    // 4000 good entries, s0 to s3999, make the file slow to read. Each ends in a comma, so a row's
    // last entry can follow directly.
    std::string many;
    for (int i = 0; i < 4000; ++i) many += "\"s" + std::to_string(i) + "\":{\"frames\":2},";
    const std::string head = R"({"format":"gnorp-assets","version":1,"symbols":{)";
    auto late = [&](int k) {
        // Each would be refused on its own, for a problem of its own, or clash with the large file's last name.
        write("z" + std::to_string(k) + ".json", k % 2 ? head + R"("s3999":{}}})" : "{oops");
    };
    // Each row closes the large file. In the second, "shared" is both defined before and wrong in
    // itself, and the clash of names has to be reported ahead of the bad "frames".
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"("zz":{"frames":"x"}}})", R"(a.json: symbol "zz", field "frames": expected an integer)"},
        {R"("shared":{"frames":"x"}}})", R"(a.json: symbol "shared": defined twice (first in library.json))"},
    };
    for (const auto& [last, expected] : cases) {
        SCOPED_TRACE(expected);
        fs::remove_all(dir);
        // Written here with a symbol of its own, since the second row needs a name taken before
        // a.json. Although "a" sorts before "l", the expected message calls library.json the
        // first.
        write("library.json", R"({"format":"gnorp-assets","version":1,"languages":["en"],"symbols":{"shared":{}}})");
        write("a.json", head + many + last);
        // Sixteen files, z0 to z15, which all sort after a.json, give the early finishers many
        // chances to be reported by mistake.
        for (int k = 0; k < 16; ++k) late(k);
        try {
            AssetLibrary::loadDirectory(dir);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

// A picture counts as named when a symbol reaches it in whatever form: as a plain file name, as a
// sheet, in a run of frames, or by another spelling of the path.
TEST_F(AssetsTest, PicturesNoSymbolNamesAreListed)
{
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)";
    write("library.json", kLibrary);
    // Two of these should be listed: old.svg and lvl5/old.SVG. notes.txt does not have a picture's
    // ending, art/loose.svg is not below pictures/, and the others are named by symbols.
    for (const char* file : {"pictures/named.svg", "pictures/twice.svg", "pictures/runs.svg", "pictures/spelled.svg",
                             "pictures/old.svg", "pictures/lvl5/old.SVG", "pictures/notes.txt", "art/loose.svg"}) {
        write(file, svg);
    }
    writePicture("pictures/lvl5/sheet.png", 2, 2);
    // The third one to be listed: its ending is in capitals and no symbol names it.
    writePicture("pictures/lvl5/left.PNG", 2, 2);
    // A folder and a link to nothing, both with a picture's ending and neither a file to report.
    // No symbol names them, so the load itself does not fail on them.
    fs::create_directories(dir / "pictures/folder.svg");
    fs::create_symlink("gone.svg", dir / "pictures/dangling.svg");
    // "e" spells its path with "./", so comparing names as plain text would wrongly list
    // spelled.svg.
    write("group.json", R"({"format":"gnorp-assets","version":1,"symbols":{
        "a": {"look": {"w": 4, "h": 4, "picture": "pictures/named.svg"}},
        "b": {"look": {"w": 4, "h": 4, "picture": "pictures/twice.svg"}},
        "c": {"look": {"w": 4, "h": 4, "picture": {"file": "pictures/twice.svg"}}},
        "d": {"frames": 2, "look": {"w": 4, "h": 4, "picture": [{"from": 1, "to": 1, "file": "pictures/runs.svg"},
                                                                 {"from": 2, "to": 2, "file": "pictures/named.svg"}]}},
        "e": {"look": {"w": 4, "h": 4, "picture": "pictures/./spelled.svg"}},
        "f": {"look": {"w": 2, "h": 2, "picture": {"file": "pictures/lvl5/sheet.png", "cellWidth": 1, "cellHeight": 1}}}}})");
    // Only files below pictures/ with a picture's ending count, whatever its case; a link to nothing is passed over.
    EXPECT_EQ(AssetLibrary::loadDirectory(dir).unnamedPictures(),
              (std::vector<std::string>{"pictures/lvl5/left.PNG", "pictures/lvl5/old.SVG", "pictures/old.svg"}));
    EXPECT_TRUE(AssetLibrary().unnamedPictures().empty()) << "a library made in code has no folder";
}

TEST_F(AssetsTest, MissingFolderIsAnError)
{
    // The error must be the loader's own type: an exception of the file system coming through
    // would fail this.
    EXPECT_THROW(AssetLibrary::loadDirectory(dir / "nowhere"), AssetError);
}

TEST_F(AssetsTest, LocateHonoursTheEnvironment)
{
    // The value is copied at once, because setenv may make the pointer from getenv invalid.
    const char* old = std::getenv("GNORP_ASSETS");
    const std::string saved = old ? old : "";
    ::setenv("GNORP_ASSETS", dir.c_str(), 1);
    EXPECT_EQ(AssetLibrary::locate(), dir);
    ::unsetenv("GNORP_ASSETS");
    // With the variable gone, locate has to find a real assets folder by other means; the file
    // library.json is the sign of one.
    EXPECT_TRUE(fs::exists(AssetLibrary::locate() / "library.json")) << AssetLibrary::locate();
    // Puts the variable back for the tests after this one. If it was not set before, it stays
    // unset.
    if (old) ::setenv("GNORP_ASSETS", saved.c_str(), 1);
}

// Files below dir/pictures with the same bytes as one before them in sorted order, as "COPY is ORIGINAL": one
// of them should go, its symbols naming the other (in pictures/shared when two screens use it).
std::vector<std::string> identicalPictures(const fs::path& dir)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "pictures")) {
        // Folders come up in the walk as well and have no content to compare.
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // The order of a walk through folders is not defined. Sorting fixes which of several equal
    // files counts as the original, and so the list that is returned.
    std::sort(files.begin(), files.end());
    // The key is the whole content, not a digest, so two files match only if they are equal byte
    // for byte.
    std::map<std::string, fs::path> first;   // by content
    std::vector<std::string> copies;
    for (const auto& file : files) {
        // When the content is there already, emplace changes nothing and returns the earlier
        // entry, so the path in it is still the first file. Three equal files give two lines, both
        // naming that first one.
        const auto [it, isNew] = first.emplace(test_files::fileText(file), file);
        if (!isNew) copies.push_back(file.lexically_relative(dir).generic_string() + " is " +
                                     it->second.lexically_relative(dir).generic_string());
    }
    return copies;
}

TEST_F(AssetsTest, IdenticalPicturesAreFound)
{
    const std::string dot = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><circle r="2"/></svg>)";
    write("pictures/lvl1/dot.svg", dot);
    write("pictures/lvl2/dot_again.svg", dot);
    write("pictures/lvl2/dot_bigger.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><circle r="3"/></svg>)");
    write("pictures/lvl3/dot.svg", dot + "\n");   // a byte more: another file
    writePicture("pictures/a.png", 2, 2);
    // The same size gives the same pixels, so this is a copy of a.png.
    writePicture("pictures/b.png", 2, 2);
    // The copies come in sorted order of their paths, so b.png is ahead of those in lvl2. The SVG
    // with another radius and the one with an extra line break are absent.
    EXPECT_EQ(identicalPictures(dir),
              (std::vector<std::string>{"pictures/b.png is pictures/a.png", "pictures/lvl2/dot_again.svg is pictures/lvl1/dot.svg"}));
}

// The project's own asset folder must always load: every group file written by hand passes the same checks.
TEST(ProjectAssets, LoadWithSixteenLanguages)
{
    const auto lib = AssetLibrary::loadDirectory(fs::path(platform::testing::sourceDir()) / "assets");
    // The order is checked too: it decides which frame of a caption shows which language.
    EXPECT_EQ(lib.languages(), (std::vector<std::string>{"en", "nl", "fr", "de", "es", "pt", "it", "sv", "id", "pl",
                                                         "tr", "ru", "ja", "ko", "zh-CN", "zh-TW"}));
}

// Every picture of the folder is shown by some symbol, and none is a copy of another: a picture left behind
// or copied is art that a change to one symbol silently leaves out of date.
TEST(ProjectAssets, EveryPictureIsNamedAndNoneIsACopy)
{
    const fs::path dir = fs::path(platform::testing::sourceDir()) / "assets";
    EXPECT_EQ(AssetLibrary::loadDirectory(dir).unnamedPictures(), std::vector<std::string>{})
        << "delete them, or name them in a symbol's look";
    // On failure the printed list says which file is a copy of which.
    EXPECT_EQ(identicalPictures(dir), std::vector<std::string>{});
}

} // namespace
