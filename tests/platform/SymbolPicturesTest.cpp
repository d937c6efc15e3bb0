// The pictures a symbol's clip shows, read from the asset library: sizes through the holders' scales, the
// first frame's pictures first, each picture and size once, and a library that loops ends.
#include "platform/Assets.h"
#include "platform/Picture.h"
#include "platform/SymbolPictures.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

// Each test gets its own folder, writes a small asset library into it and loads that through
// AssetLibrary, so sizes and frames come from JSON as it is parsed. The self-holding symbol is
// built in memory instead.
class SymbolPicturesTest : public ::testing::Test {
protected:
    // Takes the inside of the "symbols" object without its outer braces. A symbol may name only
    // the five pictures written below if its file is to exist.
    AssetLibrary load(const std::string& symbols)
    {
        std::ofstream(dir / "library.json") << R"({"format":"gnorp-assets","version":1,"languages":["en"]})";
        // An ofstream does not create folders, so this has to come before the picture files are
        // written.
        std::filesystem::create_directories(dir / "pictures");
        for (const char* name : {"room", "door", "cat", "cat_jump", "bird"}) {
            std::ofstream(dir / "pictures" / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)";
        }
        std::ofstream(dir / "scene.json") << R"({"format":"gnorp-assets","version":1,"symbols":{)" << symbols << "}}";
        return AssetLibrary::loadDirectory(dir);
    }
    // "file@WxH" for each, in order; "*" marks one shown on the first frame.
    static std::vector<std::string> listed(const std::vector<ShownPicture>& shown)
    {
        std::vector<std::string> out;
        for (const auto& s : shown) {
            // The casts drop any fraction, so 99.9 would read as 99; the symbols under test use
            // sizes and scales that multiply out to whole numbers.
            out.push_back(s.picture->file + "@" + std::to_string(static_cast<int>(s.width)) + "x" +
                          std::to_string(static_cast<int>(s.height)) + (s.firstFrame ? "*" : ""));
        }
        return out;
    }
    test_files::TempDir tmp{"symbol-pictures"};
    // Must stay declared after tmp: members are initialised in declaration order, and this one
    // reads tmp's path.
    const std::filesystem::path dir = tmp.path();
};

TEST_F(SymbolPicturesTest, ListsEveryPictureAtItsShownSizeFirstFrameFirst)
{
    const AssetLibrary assets = load(R"(
        "room": {"look": {"w": 1024, "h": 768, "picture": "pictures/room.svg"}},
        "door": {"look": {"w": 100, "h": 200, "picture": "pictures/door.svg"}},
        "cat": {"frames": 20, "look": {"w": 50, "h": 40, "picture": [
            {"from": 1, "to": 10, "file": "pictures/cat.svg"}, {"from": 11, "to": 20, "file": "pictures/cat_jump.svg"}]}},
        "bird": {"look": {"w": 30, "h": 30, "picture": "pictures/bird.svg"}},
        "porch": {"children": [
            {"name": "door", "symbol": "door", "scaleX": 1.5, "scaleY": 0.5},
            {"name": "cat", "symbol": "cat", "x": 40, "scaleX": 2, "scaleY": 2}]},
        "lvl": {"frames": 30, "children": [
            {"name": "room", "symbol": "room", "to": 30},
            {"name": "bird", "symbol": "bird", "from": 12, "to": 30},
            {"name": "porch", "symbol": "porch", "scaleX": 2, "scaleY": 2, "to": 30},
            {"name": "door2", "symbol": "door", "x": 500, "to": 30},
            {"name": "door3", "symbol": "door", "x": 700, "rotation": 30, "to": 30}]}
    )");
    // The order is part of the check. The bird is placed before the porch, so it precedes cat_jump
    // among the later pictures, yet both follow door2, which is on the first frame. door3 is
    // turned by 30 degrees and still counts as 100x200, so it merges with door2.
    EXPECT_EQ(listed(symbolPictures(assets, "lvl")), (std::vector<std::string>{
                                                         "pictures/room.svg@1024x768*",
                                                         "pictures/door.svg@300x200*",   // porch 2 x door 1.5 / 0.5
                                                         "pictures/cat.svg@200x160*",    // porch 2 x cat 2
                                                         "pictures/door.svg@100x200*",   // twice, listed once
                                                         "pictures/bird.svg@30x30",      // from frame 12
                                                         "pictures/cat_jump.svg@200x160" // the cat's frames 11-20
                                                     }));
    EXPECT_EQ(listed(symbolPictures(assets, "door")), std::vector<std::string>{"pictures/door.svg@100x200*"});
    // An unknown name gives an empty list rather than an exception.
    EXPECT_TRUE(symbolPictures(assets, "no such symbol").empty());
}

TEST_F(SymbolPicturesTest, ASymbolThatHoldsItselfEnds)
{
    AssetLibrary assets;
    auto picture = std::make_shared<Picture>();
    picture->file = "pictures/room.svg";
    SymbolDef loop;
    loop.name = "loop";
    loop.look = {true, {0, 0, 10, 10}, 0, ""};
    loop.look.picture = picture;
    // Two placements of itself double the visits at each level, and halving scaleX makes every
    // level a new size (10, 5, 2.5 wide), so dropping repeated sizes alone would not soon end the
    // walk.
    for (const char* name : {"a", "b"}) {
        Placement p;
        p.name = name;
        p.symbol = "loop";
        p.scaleX = 0.5;
        loop.placements.push_back(p);
    }
    assets.addSymbol(loop);
    const auto shown = symbolPictures(assets, "loop");
    EXPECT_FALSE(shown.empty());
    // The outermost look comes first at its unscaled width, ahead of the halved copies inside it.
    EXPECT_EQ(shown.front().width, 10);
}

} // namespace
