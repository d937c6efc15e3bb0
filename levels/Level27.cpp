/*
 * Plays the ear puzzle with two pieces of state: SOST counts the progress from ear (1) to opened
 * head (2), and r1 marks the turned screw. Each tool choice shuts the other zones, and a later row
 * of checkpoints() arms just those that may follow, which keeps the winning and losing routes
 * apart. Handlers start a sequence by setting otchet; a row must bring it back to 0 before the
 * AT_REST zones answer again.
 */
#include "levels/Level27.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kEarTurned = 100;
constexpr int kScrewTurned = 500;
constexpr int kMicTalk = 1000;
// The laugh runs the talk's last 25 frames, so both end on the same row.
constexpr int kFaceLaugh = kMicTalk + 25;
constexpr int kMicBroken = 1500;
constexpr int kHeadOpened = 2000;
constexpr int kShout = 2500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kBloggerHeadOpens{"lvl27", "head_opens"};
const platform::FrameName kBloggerShoutsInEar{"lvl27", "shouts_in_ear"};
const platform::FrameName kBloggerRoomLaughs{"lvl27", "everyone_laughs"};
const platform::FrameName kBloggerCalm{"tibbo_lico_708", "calm"};
const platform::FrameName kBloggerLaughs{"tibbo_lico_708", "laughs"};
const platform::FrameName kBloggerTalks{"tibbo_lico_708", "talks"};
const platform::FrameName kBloggerCries{"tibbo_lico_708", "cries"};
const platform::FrameName kEarSwingsOpen{"shurup_uho_717", "swings_open"};
const platform::FrameName kMicRocks{"microphone_719", "rocks"};
const platform::FrameName kMicBreaks{"microphone_719", "breaks"};
const platform::FrameName kDriverPickedUp{"otvert_m_715", "picked_up"};
const platform::FrameName kDriverToEar{"otvert_m_715", "to_ear"};
const platform::FrameName kDriverToScrew{"otvert_m_715", "to_screw"};
}

Level27::Level27(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl27");
    KEYS_START(7);
}

AllLevels::Zones Level27::zones()
{
    // The ear and the screw lack START, so they stay dead until clickOtvertka arms them. With
    // AT_REST on every zone, no handler has to test otchet itself.
    return {
        {"z_otvertka", &Level27::clickOtvertka, START | AT_REST},
        {"z_uho", &Level27::clickUho, AT_REST},
        {"z_shurup", &Level27::clickShurup, AT_REST},
        {"z_mic", &Level27::clickMic, START | AT_REST},
        {"z_face", &Level27::clickFace, START | AT_REST},
    };
}

platform::MovieClip& Level27::tibboface() const
{
    return sprite()("tibbo")("tibboface");
}

// Taking the screwdriver starts no sequence: the ear and the screw simply become choices.
void Level27::clickOtvertka(MouseEvent&)
{
    hintStep(1);
    sprite()("otvertka").gotoAndPlay(kDriverPickedUp);
    Zvuki::PLAY_PROMO(promo::s27_otvertka);
    // The screwdriver can be taken once; a second tap would replay the pick-up.
    disarm("z_otvertka");
    arm("z_uho");
    arm("z_shurup");
}

void Level27::clickUho(MouseEvent&)
{
    // Shuts the screw's zone too, and no row arms it again. On this route r1 therefore stays 0,
    // and the microphone can only talk.
    DEL_LIS();
    SOST = 1;
    sprite()("otvertka").gotoAndPlay(kDriverToEar);
    Zvuki::PLAY_PROMO(promo::s27_uho);
    otchet = kEarTurned;
    hintStep(2);
}

// The wrong choice: r1 remembers the turned screw, which makes the microphone's next tap break it.
void Level27::clickShurup(MouseEvent&)
{
    r1 = 1;
    sprite()("otvertka").gotoAndPlay(kDriverToScrew);
    Zvuki::PLAY_PROMO(promo::s27_shurup);
    // The row at 654 arms the microphone alone, so after this choice the only tap left is the one
    // that breaks it.
    startClosing(kScrewTurned);
}

void Level27::clickMic(MouseEvent&)
{
    // r1 is never cleared, so once the screw is turned the talking branch is out of reach.
    if (r1 != 0) {
        startClosing(kMicBroken);
        sprite()("micro").gotoAndPlay(kMicBreaks);
        Zvuki::PLAY_PROMO(promo::s27_microfail);
    } else {
        tibboface().gotoAndStop(kBloggerTalks);
        Zvuki::PLAY_PROMO(promo::s27_tibbo1);
        otchet = kMicTalk;
    }
}

// Before the ear the face only laughs; after it, the first tap opens the head and the second wins.
void Level27::clickFace(MouseEvent&)
{
    switch (SOST) {
    case 0:
        tibboface().gotoAndStop(kBloggerLaughs);
        Zvuki::PLAY_PROMO(promo::s27_tibbosmeh);
        otchet = kFaceLaugh;
        break;
    case 1:
        // The state moves on at the tap, not when the head is open; the face is shut until the row
        // at 2015, so the next tap it takes is already the winning one.
        SOST = 2;
        DEL_LIS();
        sprite().gotoAndPlay(kBloggerHeadOpens);
        // This loop has no row to end it: it plays until the next tap on the face stops it.
        Zvuki::GAME_DOP_CH(loop::s27_sleep);
        otchet = kHeadOpened;
        Zvuki::PLAY_PROMO(promo::s27_open);
        hintStep(2);
        break;
    case 2:
        // The face was the last zone armed, so from here the sequence runs to the win without
        // further taps.
        disarm("z_face");
        Zvuki::STOP_GAME_DOP_CH();
        sprite().gotoAndPlay(kBloggerShoutsInEar);
        Zvuki::PLAY_PROMO(promo::s27_tibbo2);
        otchet = kShout;
        closeHints();
        break;
    }
}

AllLevels::Checkpoints Level27::checkpoints()
{
    return {
        {kEarTurned + 19, [this] { sprite()("uho").gotoAndPlay(kEarSwingsOpen); }},
        {kEarTurned + 89, [this] {
             // Both steps are needed: arming restores the zones that clickUho shut, and otchet at
             // 0 lets them answer. The face now opens the head, as SOST is already 1.
             arm("z_mic");
             arm("z_face");
             otchet = 0;
         }},
        {kScrewTurned + 19, [this] { sprite()("micro").gotoAndPlay(kMicRocks); }},
        {kScrewTurned + 154, [this] {
             arm("z_mic");
             otchet = 0;
         }},
        {kMicTalk + 50, [this] {
             otchet = 0;
             // Serves the talk and the laugh alike: a talk gets here after 50 frames from 1000, a
             // laugh after 25 from 1025.
             tibboface().gotoAndStop(kBloggerCalm);
         }},
        {kMicBroken + 20, [this] { tibboface().gotoAndStop(kBloggerCries); }},
        {kMicBroken + 100, [this] { endWith(AllEvents::LOOSE); }},
        {kHeadOpened + 15, [this] {
             // Only the face comes back; the microphone stays shut for the rest of the level.
             otchet = 0;
             arm("z_face");
         }},
        {kShout + 70, [this] {
             // Halfway through the shout's 140 frames the scene switches to the laughing room,
             // which stays up until the win.
             sprite().gotoAndStop(kBloggerRoomLaughs);
             Zvuki::PLAY_PROMO(promo::s27_gnorpsmeh);
         }},
        {kShout + 140, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl27", {1, 15, 65, 66}},
    {"tibbo_lico_708", platform::StopFrames::every()},
    {"duck8_found_714", {1, 75}},
    {"otvert_m_715", {1, 10, 30, 50}},
    {"shurup_uho_717", {1, 71}},
    {"microphone_719", {1, 140, 153}},
    {"hint_all27_721", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level27, 27);
