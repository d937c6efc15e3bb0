/*
 * Checks how a script target, a name path or a point, becomes the stage position to press. Each
 * test builds a small scene in the shared platform runtime, and resolveTarget searches its visible
 * objects for the path. It then looks for a place where a press would reach the match, and
 * otherwise throws an error saying what stands in the way. The expected numbers all follow from
 * the rectangles and offsets in SetUp.
 */
#include "app/runner/Runner.h"

#include "platform/MovieClip.h"
#include "platform/Stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gnorp {
namespace {

using platform::Placement;
using platform::SymbolDef;
using ::testing::HasSubstr;

SymbolDef symbol(std::string name, platform::Rect rect, bool mouse, std::vector<Placement> children = {})
{
    SymbolDef d;
    d.name = std::move(name);
    // An empty rectangle means the symbol draws nothing itself, so t_scene is a plain container
    // for its children.
    d.look.drawn = !rect.empty();
    d.look.rect = rect;
    d.mouseEnabled = mouse;
    d.placements = std::move(children);
    return d;
}

Placement place(std::string name, std::string symbol, double x, double y)
{
    Placement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.x = x;
    p.y = y;
    return p;
}

// A scene with two zones that each hold a "vedro", a cover over the top of the second zone, a zone that
// takes no presses, and an anonymous decoration.
class Targets : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::AssetLibrary lib;
        // Positions add up from the scene down. "her" covers 100 to 300 both ways, and its "vedro"
        // starts at 100 + 20 and covers 120 to 170. "other" covers x 500 to 700 and y 100 to 300.
        // "cover" comes later in the list, so it lies on top and hides "other" down to y 220.
        lib.addSymbol(symbol("t_scene", {}, false,
                             {place("her", "t_zone", 100, 100), place("other", "t_zone", 500, 100),
                              place("cover", "t_cover", 500, 100), place("deco", "t_deco", 100, 500),
                              place("", "t_deco", 400, 500)}));
        lib.addSymbol(symbol("t_zone", {0, 0, 200, 200}, true, {place("vedro", "t_vedro", 20, 20)}));
        lib.addSymbol(symbol("t_vedro", {0, 0, 50, 50}, true));
        lib.addSymbol(symbol("t_cover", {0, 0, 200, 120}, true));
        lib.addSymbol(symbol("t_deco", {0, 0, 80, 80}, false));
        // The library has to be in the runtime before createClip, which is given just a symbol
        // name to look up. The reset also gives every test a fresh stage, so changes such as a
        // hidden object do not carry over.
        auto& rt = platform::Runtime::reset(std::move(lib));
        scene = platform::createClip("t_scene");
        scene->name = "scene";
        rt.stage().addChild(scene);
    }

    Resolved resolve(const std::string& path)
    {
        Target t;
        // Uses the script parser to split the path at its dots, so the tests resolve names just as
        // a script would give them.
        t.path = parseScript("tap " + path + "\n", "t").steps.at(0).target.path;
        return resolveTarget(t, platform::Runtime::get());
    }

    std::string failure(const std::string& path)
    {
        try {
            resolve(path);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        // A target that resolves is recorded as a failure, and the empty string then fails the
        // caller's substring check as well.
        ADD_FAILURE() << path << " resolved";
        return {};
    }

    std::shared_ptr<platform::MovieClip> scene;
};

TEST_F(Targets, AUniqueNameIsPressedAtTheCentreOfItsBounds)
{
    const Resolved r = resolve("her");
    // The centre is 100 + 200 / 2 = 200 both ways. The nested "vedro" ends at 170, so it does not
    // take the press there.
    EXPECT_DOUBLE_EQ(r.x, 200);
    EXPECT_DOUBLE_EQ(r.y, 200);
    EXPECT_EQ(r.object, "scene.her");
}

TEST_F(Targets, PathsMatchChainsOfDirectChildren)
{
    EXPECT_EQ(resolve("her.vedro").object, "scene.her.vedro");
    EXPECT_EQ(resolve("scene.her.vedro").object, "scene.her.vedro");
    EXPECT_DOUBLE_EQ(resolve("her.vedro").x, 145);
    // A path reads from parent to child and may start at any depth, but it cannot skip a level:
    // "vedro" is a child of the zones, not of the scene.
    EXPECT_THAT(failure("vedro.her"), HasSubstr("no visible object matches 'vedro.her'"));
    EXPECT_THAT(failure("scene.vedro"), HasSubstr("no visible object matches"));
}

TEST_F(Targets, SeveralMatchesNameEveryCandidate)
{
    const std::string message = failure("vedro");
    EXPECT_THAT(message, HasSubstr("'vedro' matches 2 objects"));
    EXPECT_THAT(message, HasSubstr("scene.her.vedro"));
    EXPECT_THAT(message, HasSubstr("scene.other.vedro"));
}

TEST_F(Targets, InvisibleObjectsAndTheirChildrenAreNotMatched)
{
    // Only the zone is hidden; the flag of the "vedro" inside it is left alone. That one must
    // still drop out of the search, or the name would match two objects.
    scene->child("her").visible = false;
    EXPECT_THAT(failure("her"), HasSubstr("no visible object matches"));
    // With one "vedro" hidden the other is the only match (and covered).
    EXPECT_THAT(failure("vedro"), HasSubstr("'vedro' (scene.other.vedro) is covered"));
}

TEST_F(Targets, AFullyCoveredObjectNamesWhatCoversIt)
{
    const std::string message = failure("other.vedro");
    EXPECT_THAT(message, HasSubstr("(scene.other.vedro) is covered"));
    EXPECT_THAT(message, HasSubstr("goes to scene.cover"));
}

TEST_F(Targets, APartlyCoveredObjectIsPressedWhereItShows)
{
    const Resolved r = resolve("other");
    // The centre of "other", (600, 200), lies under the cover, which ends at y 220, so another
    // point has to be found. The hit test then confirms that a press there reaches "other" itself.
    EXPECT_GE(r.y, 220);   // below the cover
    auto* hit = platform::Runtime::get().hitTarget(r.x, r.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "other");
}

TEST_F(Targets, AnObjectThatTakesNoPressesIsAnError)
{
    // The centre is 100 + 80 / 2 = 140 across and 500 + 40 = 540 down.
    EXPECT_THAT(failure("deco"), HasSubstr("(scene.deco) takes no presses; a press at its centre (140, 540) goes to the stage"));
}

TEST_F(Targets, PointsPassThroughAndAnonymousObjectsShowTheirIndex)
{
    Target t;
    t.isPoint = true;
    t.x = 3;
    t.y = 4;
    const Resolved r = resolveTarget(t, platform::Runtime::get());
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 4);
    // Nothing lies at (3, 4), yet a point is not an error: it is returned unchanged, with no
    // object name.
    EXPECT_EQ(r.object, "");
    // The unnamed decoration is the fifth child, so its index from 0 is 4.
    EXPECT_EQ(namePath(*scene->getChildAt(4)), "scene.@4");
}

} // namespace
} // namespace gnorp
