#include "levels/Level24.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
// A tap's short move: the old phone opens a step, the new phone is thrown in, or the lid goes on.
constexpr int kPhoneOrLidMoves = 100;
constexpr int kOldPhoneDrops = 200;
constexpr int kMushLoses = 500;
constexpr int kBlastWins = 1500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kKitchenAfterBlast{"lvl24", "after_blast"};
const platform::FrameName kOldPhoneJumpsIn{"_3310_630", "jumps_in"};
const platform::FrameName kManThrowsPhone{"muzhik_full_619", "throws_phone"};
const platform::FrameName kManLaughs{"muzhik_full_619", "laughs"};
const platform::FrameName kBlenderLidGoesOn{"blender_622", "lid_goes_on"};
const platform::FrameName kBlenderRuns{"blender_622", "runs"};
const platform::FrameName kBlenderRunsHard{"blender_622", "runs_hard"};
const platform::FrameName kBlenderMakesMush{"blender_622", "makes_mush"};
const platform::FrameName kBlenderPhoneHolds{"blender_622", "phone_holds"};
const platform::FrameName kBlenderMotorBurns{"blender_622", "motor_burns"};
const platform::FrameName kOldPhoneFallsIn{"tel1_fall_623", "falls_in"};
const platform::FrameName kNewPhoneFliesIn{"tel2_fall_624", "flies_in"};
const platform::FrameName kBlenderBlast{"blow_m_631", "blast"};
}

Level24::Level24(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl24");
}

AllLevels::Zones Level24::zones()
{
    return {
        {"z_nokla", &Level24::clickNokla, START | AT_REST},
        {"z_ifon", &Level24::clickIfon, START | AT_REST},
        {"z_blender", &Level24::clickBlender, AT_REST},
    };
}

void Level24::clickNokla(MouseEvent&)
{
    SOST = SOST + 1;
    if (SOST <= 2) {
        // The phone opens a step a tap, the step shown on frame SOST + 1.
        sprite()("noklaphone").gotoAndStop(SOST + 1);
        Zvuki::PLAY_PROMO(promo::s24_open1 - 1 + SOST);
        otchet = kPhoneOrLidMoves;
        hintStep(0);
    } else {
        disarm("z_nokla");
        sprite()("noklaphone").gotoAndPlay(kOldPhoneJumpsIn);
        Zvuki::PLAY_PROMO(promo::s24_nokladrop);
        otchet = kOldPhoneDrops;
        // The new phone's zone keeps its hand cursor until it is tapped: that tells which step comes next.
        hintStep(sprite().child("z_ifon").buttonMode ? 1 : 2);
    }
}

void Level24::clickIfon(MouseEvent&)
{
    disarm("z_ifon");
    sprite()("her").gotoAndPlay(kManThrowsPhone);
    Zvuki::PLAY_PROMO(promo::s24_ifondrop);
    sprite()("blender")("tel2").gotoAndPlay(kNewPhoneFliesIn);
    otchet = kPhoneOrLidMoves;
    arm("z_blender");
    if (SOST == 3) hintStep(2);
}

void Level24::clickBlender(MouseEvent&)
{
    const int before = r1;
    r1 = r1 + 1;
    if (before == 0) {
        sprite()("blender").gotoAndPlay(kBlenderLidGoesOn);
        Zvuki::PLAY_PROMO(promo::s24_blendclose);
        otchet = kPhoneOrLidMoves;
        // Closing the lid shuts the old phone out for good.
        disarm("z_nokla");
        if (SOST > 2) {
            hintStep(2);
        } else {
            closeHints();
        }
        return;
    }
    Zvuki::PLAY_PROMO(promo::s24_blend1);
    if (r1 + SOST == 5) {
        sprite()("blender").gotoAndStop(kBlenderPhoneHolds);
        startClosing(kBlastWins);
    } else {
        sprite()("blender").gotoAndStop(kBlenderRuns);
        startClosing(kMushLoses);
    }
}

AllLevels::Checkpoints Level24::checkpoints()
{
    return {
        restAt(kPhoneOrLidMoves + 20),
        restAt(kOldPhoneDrops + 50),
        {kOldPhoneDrops + 26, [this] { sprite()("blender")("tel1").gotoAndPlay(kOldPhoneFallsIn); }},
        {kMushLoses + 75, [this] {
             sprite()("blender").gotoAndStop(kBlenderRunsHard);
             Zvuki::PLAY_PROMO(promo::s24_blend2);
         }},
        {kMushLoses + 150, [this] { sprite()("blender").gotoAndStop(kBlenderMakesMush); }},
        {kMushLoses + 170, [this] {
             sprite()("her").gotoAndPlay(kManLaughs);
             Zvuki::PLAY_PROMO(promo::s24_hersmeh);
         }},
        {kMushLoses + 240, [this] { endWith(AllEvents::LOOSE); }},
        {kBlastWins + 75, [this] {
             sprite()("blender").gotoAndStop(kBlenderMotorBurns);
             Zvuki::PLAY_PROMO(promo::s24_blend3);
         }},
        {kBlastWins + 150, [this] {
             sprite()("explosion").gotoAndPlay(kBlenderBlast);
             Zvuki::PLAY_PROMO(promo::s24_blow);
         }},
        {kBlastWins + 171, [this] { sprite().gotoAndStop(kKitchenAfterBlast); }},
        {kBlastWins + 251, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"_3310_630", {1, 2, 3, 32}},
    {"lvl24", {1, 2}},
    {"muzhik_full_619", {1, 20, 70}},
    {"blender_622", {1, 10, 11, 12, 13, 14, 15}},
    {"tel1_fall_623", {1, 7}},
    {"tel2_fall_624", {1, 9}},
    {"blow_m_631", {1, 26}},
    {"hint_all24_632", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level24, 24);
