#include "levels/Level14.h"

#include "core/AllEvents.h"
#include "core/PhisicConstants.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kWakes = 100;
constexpr int kGirlSpell = 500;
constexpr int kNextPose = 1000;
// The pose with the cuckoo loop.
constexpr int kLoopPose = 1200;
constexpr int kCan = 1500;
constexpr int kFall = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSceneAfterSpell{"lvl14", "after_the_spell"};
const platform::FrameName kSleeperLaughs{"pers_399", "laughs"};
const platform::FrameName kSleeperWakesUp{"pers_399", "wakes_up"};
const platform::FrameName kGirlFirstPose{"girl_all_405", "first_pose"};
const platform::FrameName kGirlFalls{"girl_all_405", "falls"};
const platform::FrameName kGirlStartled{"lvl14_girl_waits", "startled"};
const platform::FrameName kCanOpens{"musorka2_422", "opens"};
const platform::FrameName kCanCloses{"musorka2_422", "closes"};
const platform::FrameName kMagicCloudPuffs{"oblachko_magia2_423", "puffs"};
const platform::FrameName kOverlayBlank{"hint_all14_424", "blank"};
const platform::FrameName kOverlaySpellPage{"hint_all14_424", "spell_page"};
const platform::FrameName kOverlayCanPage{"hint_all14_424", "can_page"};
const platform::FrameName kGirlOverlayBlank{"hint_all14_2_406", "blank"};
const platform::FrameName kGirlOverlayDressPage{"hint_all14_2_406", "dress_page"};
}

Level14::Level14(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl14");
    HINT_PEREDELAN = true;
}

AllLevels::Zones Level14::zones()
{
    return {
        {"z_her", &Level14::clickHer, START | AT_REST},
        {"z_girl", &Level14::clickGirl, START},
        {"z_musorka", &Level14::clickMusor, AT_REST},
        {"girl.z_girls", &Level14::click2, AT_REST},
    };
}

platform::MovieClip& Level14::girl() const
{
    return sprite()("girl");
}

void Level14::clickHer(MouseEvent&)
{
    startClosing(kWakes);
    sprite()("her").gotoAndPlay(kSleeperWakesUp);
    girl()("waits").gotoAndStop(kGirlStartled);
    Zvuki::PLAY_PROMO(promo::s14_sleep);
}

// The spell zone takes one tap: it is disarmed at once and stays dead for the rest of the level.
void Level14::clickGirl(MouseEvent&)
{
    disarm("z_girl");
    sprite()("magic").gotoAndPlay(kMagicCloudPuffs);
    Zvuki::PLAY_PROMO(promo::s14_magic);
    otchet = kGirlSpell;
    hintStep(1);
}

// The girl's pose p (SOST) is reached from frame 10p + 2 and left from frame 10p + 7.
void Level14::click2(MouseEvent&)
{
    girl().gotoAndPlay(10 * SOST + 7);
    SOST = SOST + 1;
    if (SOST == 6) SOST = 0;

    if (SOST == 5) {
        hintStep(2);
    } else if (SOST == 0 && r1 == 1) {
        closeHints();
    } else {
        hintStep(1);
    }

    switch (SOST) {
    case 3:
        otchet = kLoopPose;
        break;
    case 4:
        // The cuckoo loop of pose 3 lasts until the girl moves on.
        Zvuki::STOP_GAME_DOP_CH();
        otchet = kNextPose;
        break;
    case 0:
        if (r1 == 0) {
            otchet = kNextPose;
        } else {
            DEL_LIS();
            girl().gotoAndPlay(kGirlFalls);
            Zvuki::PLAY_PROMO(promo::s14_fall);
            otchet = kFall;
        }
        break;
    default:
        otchet = kNextPose;
        break;
    }

    // The can answers only while the girl stands in pose 5; passing on to pose 0 with it closed takes it away.
    if (SOST == 5) {
        arm("z_musorka");
    } else if (SOST == 0 && r1 == 0) {
        disarm("z_musorka");
    }
}

void Level14::clickMusor(MouseEvent&)
{
    if (r1 == 1) {
        r1 = 0;
        sprite()("musorka").gotoAndPlay(kCanCloses);
        Zvuki::PLAY_PROMO(promo::s14_can_close);
        otchet = kCan;
        hintStep(2);
    } else {
        r1 = 1;
        sprite()("musorka").gotoAndPlay(kCanOpens);
        Zvuki::PLAY_PROMO(promo::s14_can_open);
        otchet = kCan;
        // Swaps a shown page for the girl's own page; the lock stays as it is until her next pose.
        HINTS_FUNCITON(1, 1, SHOW_STEP);
    }
}

// Hint pages of this scene: step 0 and step 2 on the scene's overlay, step 1 on the overlay inside the girl.
void Level14::HINTS_FUNCITON(int frameOffset, int step, HintMode mode)
{
    if (PhisicConstants::HINTS_BOO) {
        switch (frameOffset) {
        case 0:
            sprite()("hint").gotoAndStop(kOverlaySpellPage);
            break;
        case 1:
            girl()("hint").gotoAndStop(kGirlOverlayDressPage);
            sprite()("hint").gotoAndStop(kOverlayBlank);
            break;
        case 2:
            sprite()("hint").gotoAndStop(kOverlayCanPage);
            girl()("hint").gotoAndStop(kGirlOverlayBlank);
            break;
        default:
            sprite()("hint").gotoAndStop(kOverlayBlank);
            girl()("hint").gotoAndStop(kGirlOverlayBlank);
            break;
        }
    }
    HINT = step;
    HINTS_OVER(mode);
}

AllLevels::Checkpoints Level14::checkpoints()
{
    return {
        {kWakes + 100, [this] { endWith(AllEvents::LOOSE); }},
        {kGirlSpell + 10, [this] {
             sprite().gotoAndStop(kSceneAfterSpell);
             girl().gotoAndPlay(kGirlFirstPose);
             Zvuki::PLAY_PROMO(promo::s14_kuku_any);
         }},
        {kGirlSpell + 15, [this] {
             otchet = 0;
             arm("girl.z_girls");
         }},
        // Both pose rows send the girl into pose SOST, reached from frame 10 * SOST + 2.
        {kNextPose + 15, [this] {
             girl().gotoAndPlay(10 * SOST + 2);
             Zvuki::PLAY_PROMO(promo::s14_kuku_any);
         }},
        restAt(kNextPose + 25),
        {kLoopPose + 15, [this] {
             girl().gotoAndPlay(10 * SOST + 2);
             Zvuki::GAME_DOP_CH(loop::s14_kuku4);
         }},
        restAt(kLoopPose + 25),
        restAt(kCan + 15),
        {kFall + 40, [this] {
             sprite()("her").gotoAndPlay(kSleeperLaughs);
             Zvuki::PLAY_PROMO(promo::s14_hersmeh);
         }},
        {kFall + 150, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl14", {1, 2}},
    {"pers_399", {1, 7, 24}},
    {"head_laugh_401", {50}},
    {"girl_all_405", {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 69}},
    {"lvl14_girl_waits", {1, 2}},
    {"hint_all14_2_406", platform::StopFrames::every()},
    {"musorka2_422", {1, 8, 15}},
    {"oblachko_magia2_423", {1, 17}},
    {"hint_all14_424", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level14, 14);
