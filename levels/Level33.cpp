/*
 * Counts jumps in SOST and lets _boo, set by the transformation and never cleared, decide which
 * clips, counter rows and result a jump gets. CLICK_FUNCTION is reached from the jump zone, from a
 * press on the transformed woman, or from the release that ends a drag of the untransformed one;
 * on the magic spot that release transforms her instead. Jumps one to four return to rest, the
 * fifth runs on to the result. The side animations share the counter, except the crab's, which
 * runs beside it.
 */
#include "levels/Level33.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kWaterWalk = 100;
constexpr int kSuitTap = 300;
constexpr int kVloggerTap = 400;
// Each form has its own bases for an ordinary and a last jump, so the rows never have to test
// _boo.
constexpr int kPlainJump = 600;
constexpr int kPlainLastJump = 800;
constexpr int kSuitJump = 1100;
constexpr int kSuitLastJump = 1300;
constexpr int kTransforming = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kJumperWalks{"her_all_864", "walks"};
const platform::FrameName kJumperJumps{"her_all_864", "jumps"};
const platform::FrameName kJumperFallsCrying{"her_all_864", "falls_off_crying"};
const platform::FrameName kJumperTransformed{"her_all_864", "transformed"};
const platform::FrameName kJumperJumpsTransformed{"her_all_864", "jumps_transformed"};
const platform::FrameName kJumperFallsLaughing{"her_all_864", "falls_off_laughing"};
const platform::FrameName kJumperSpinsInMagic{"her_all_864", "spins_in_magic"};
const platform::FrameName kTripodBothWatch{"frame_vlogger_854", "both_watch"};
const platform::FrameName kTripodVloggerMocks{"frame_vlogger_854", "mocks_her"};
const platform::FrameName kTripodWatchInSuit{"frame_vlogger_854", "watch_in_suit"};
const platform::FrameName kTripodLaughInSuit{"frame_vlogger_854", "laugh_in_suit"};
const platform::FrameName kSpotMagicPuffs{"oblachko_magia_856", "puffs"};
const platform::FrameName kCrabDances{"krabik_m_849", "dances"};
const platform::FrameName kCrabStartles{"lvl33_crab_watch", "startles"};
}

Level33::Level33(platform::DisplayObjectContainer* container)
    : _startX{480, 233}
{
    buildScene(container, "lvl33");
    arm("z_krab");
    arm("z_ventil");
    arm("z_vlogger");
    arm("z_jump");
    arm("z_her");
    arm(SCENE);
}

AllLevels::Zones Level33::zones()
{
    // z_her goes without AT_REST because it must also answer early in a jump; clickHer tests the
    // counter itself. z_krab needs no gate, since its handler leaves the counter alone.
    return {
        {"z_krab", &Level33::clickKrab},
        {"z_ventil", &Level33::clickVentil, AT_REST},
        {"z_vlogger", &Level33::clickVlogger, AT_REST},
        {"z_jump", &Level33::clickJump, AT_REST},
        {"z_her", &Level33::clickHer},
        {SCENE, &Level33::upping, Zone::On::Release},
    };
}

void Level33::CLICK_FUNCTION()
{
    // Counted before the choice below, so the fifth jump sees 5. A press at counter 610 with SOST
    // at 3 makes it 4 and sets the counter back to 600 or 1100; the next jump goes to 800 or 1300.
    SOST += 1;
    Zvuki::PLAY_PROMO(promo::s33_jump);
    sprite()("her").gotoAndPlay(_boo ? kJumperJumpsTransformed : kJumperJumps);
    if (SOST >= 5) {
        startClosing(_boo ? kSuitLastJump : kPlainLastJump);
    } else {
        otchet = _boo ? kSuitJump : kPlainJump;
    }
}

// The woman answers while idle and in the first 15 frames of a jump, before the vlogger laughs; a press
// there restarts the jump.
void Level33::clickHer(MouseEvent&)
{
    // The upper bound must stay one below the +15 rows where the vlogger reacts. In the plain form
    // the window is 600 to 614, and a restarted jump still counts as a further one.
    const bool jumpStarting = (otchet >= kPlainJump && otchet <= kPlainJump + 14) ||
                              (otchet >= kSuitJump && otchet <= kSuitJump + 14);
    if (otchet != 0 && !jumpStarting) return;
    // Once transformed she is no longer dragged: the release listener is disarmed by then, and
    // nothing would end the drag.
    if (_boo) {
        CLICK_FUNCTION();
        return;
    }
    // The scene hears releases after taps on other zones too; this flag tells upping which one
    // ends a drag of hers.
    _moving = true;
    sprite()("her").startDrag(false);
}

// A drop on the magic spot transforms her; any other release, a plain tap included, is a jump.
void Level33::upping(MouseEvent&)
{
    if (!_moving) return;
    // Cleared before the jump, so that a DEL_LIS reached from there finds no drag left to end.
    _moving = false;
    auto& her = sprite()("her");
    her.stopDrag();
    // The test is on her own position, not the pointer's. From home at (480, 233) she must move
    // more than 290 left and more than 142 down, so a plain tap cannot land inside.
    if (her.x > -45 && her.x < 190 && her.y > 375 && her.y < 550) {
        // Jumps made in the plain form are dropped: after four of them she still needs five new
        // ones.
        SOST = 0;
        _boo = true;
        disarm(SCENE);
        // The valve's walk has no transformed variant here, so it ends with the plain form.
        disarm("z_ventil");
        her.gotoAndStop(kJumperSpinsInMagic);
        her("magic").gotoAndPlay(kSpotMagicPuffs);
        sprite()("vlogger")("magic").gotoAndPlay(kSpotMagicPuffs);
        Zvuki::PLAY_PROMO(promo::s33_magic);
        otchet = kTransforming;
        hintStep(1);
    } else {
        CLICK_FUNCTION();
    }
    putHerHome();
}

void Level33::putHerHome()
{
    auto& her = sprite()("her");
    her.x = _startX.x;
    her.y = _startX.y;
}

void Level33::clickJump(MouseEvent&)
{
    CLICK_FUNCTION();
}

void Level33::clickVentil(MouseEvent&)
{
    sprite()("her").gotoAndPlay(kJumperWalks);
    Zvuki::PLAY_PROMO(promo::s33_walk);
    otchet = kWaterWalk;
}

void Level33::clickVlogger(MouseEvent&)
{
    // The two forms need separate bases because their rows return the vlogger to different frames:
    // 325 to the one in the suit, 425 to the plain one.
    if (_boo) {
        sprite()("vlogger").gotoAndStop(kTripodLaughInSuit);
        otchet = kSuitTap;
        Zvuki::PLAY_PROMO(promo::s33_gnorpsmeh1);
    } else {
        otchet = kVloggerTap;
        sprite()("vlogger").gotoAndStop(kTripodVloggerMocks);
        Zvuki::PLAY_PROMO(promo::s33_hersmeh1);
    }
}

void Level33::clickKrab(MouseEvent&)
{
    // No other call arms this zone again, so the crab dances once per level.
    disarm("z_krab");
    sprite()("krab").gotoAndPlay(kCrabDances);
    Zvuki::PLAY_PROMO(promo::s33_krab);
}

void Level33::DEL_LIS()
{
    AllLevels::DEL_LIS();
    // A release the scene never received (over the overlay, say) leaves her dragging; with the release
    // listener gone nothing would drop her, so a running drag ends here and she goes home as on a release.
    if (_moving) {
        _moving = false;
        sprite()("her").stopDrag();
        putHerHome();
    }
}

AllLevels::Checkpoints Level33::checkpoints()
{
    // Every frame it is given is one of the names above, which live as long as the level.
    auto vloggerRests = [this](const platform::FrameName& frame) {
        // The reference must outlive the table: a name built just for the call would be gone when
        // the row runs. The action also zeroes the counter, so it fits only the last row of a
        // sequence.
        return [this, &frame] {
            sprite()("vlogger").gotoAndStop(frame);
            otchet = 0;
        };
    };
    auto vloggerLaughs = [this] {
        sprite()("vlogger").gotoAndStop(kTripodLaughInSuit);
        Zvuki::PLAY_PROMO(promo::s33_gnorpsmeh2);
    };
    // Her fall makes the crab jump, unless it is dancing.
    auto crabStarts = [this] {
        auto& crab = sprite()("krab");
        // The crab's dance is not tied to the counter, so it can still be running when she falls;
        // the clip itself has to be asked.
        if (!crab.isPlaying()) crab("watch").gotoAndPlay(kCrabStartles);
    };
    // Rows are grouped by what they do, not by counter value, so one sequence is spread over the
    // table. The losing jump, for example, runs through 812, 832, 882 and 902.
    return {
        restAt(kWaterWalk + 50),
        {kSuitTap + 25, vloggerRests(kTripodWatchInSuit)},
        {kSuitJump + 40, vloggerRests(kTripodWatchInSuit)},
        {kTransforming + 80, vloggerRests(kTripodWatchInSuit)},
        {kVloggerTap + 25, vloggerRests(kTripodBothWatch)},
        {kPlainJump + 40, vloggerRests(kTripodBothWatch)},
        {kPlainJump + 15, [this] {
             sprite()("vlogger").gotoAndStop(kTripodVloggerMocks);
             Zvuki::PLAY_PROMO(promo::s33_hersmeh1);
         }},
        {kPlainLastJump + 12, [this, crabStarts] {
             sprite()("her").gotoAndStop(kJumperFallsCrying);
             Zvuki::PLAY_PROMO(promo::s33_death);
             crabStarts();
         }},
        {kPlainLastJump + 32, [this] {
             sprite()("vlogger").gotoAndStop(kTripodVloggerMocks);
             Zvuki::PLAY_PROMO(promo::s33_hersmeh2);
         }},
        {kPlainLastJump + 82, [this] { sprite()("vlogger").gotoAndStop(kTripodBothWatch); }},
        {kPlainLastJump + 102, [this] { endWith(AllEvents::LOOSE); }},
        {kSuitJump + 15, [this] {
             sprite()("vlogger").gotoAndStop(kTripodLaughInSuit);
             Zvuki::PLAY_PROMO(promo::s33_gnorpsmeh1);
         }},
        {kSuitLastJump + 12, [this, crabStarts] {
             sprite()("her").gotoAndStop(kJumperFallsLaughing);
             Zvuki::PLAY_PROMO(promo::s33_death);
             crabStarts();
         }},
        {kSuitLastJump + 32, vloggerLaughs},
        {kTransforming + 30, vloggerLaughs},
        {kSuitLastJump + 82, [this] { sprite()("vlogger").gotoAndStop(kTripodWatchInSuit); }},
        {kSuitLastJump + 102, [this] { endWith(AllEvents::WIN); }},
        {kTransforming + 10, [this] {
             // She spins for 10 frames before the new form shows. The vlogger laughs at 2030, and
             // until 2080 the counter keeps clickHer from starting a jump.
             sprite()("her").gotoAndStop(kJumperTransformed);
             sprite()("vlogger").gotoAndStop(kTripodWatchInSuit);
         }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl33", {1}},
    {"krabik_m_849", {1, 71}},
    {"lvl33_crab_watch", {1}},
    {"frame_vlogger_854", {1, 2, 3, 4}},
    {"oblachko_magia_856", {1, 17}},
    {"her_smeh_mm_858", {50}},
    {"gnorp_smeh_mm_861", {50}},
    {"kub_all_863", {1}},
    {"her_all_864", {1, 40, 52, 53, 54, 55, 65, 66, 67}},
    {"hint_all33_870", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level33, 33);
