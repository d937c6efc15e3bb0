#include "levels/Level23.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the video's tap sets the counter: the plain video, or the goat's once its preview is placed. Each
// sequence's rows count from its start.
constexpr int kPlainVideo = 100;
constexpr int kGoatVideo = 1000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kVideoPaused{"glimbo_video_596", "paused"};
const platform::FrameName kVideoSingerSings{"glimbo_video_596", "singer_sings"};
const platform::FrameName kVideoGoatBleats{"glimbo_video_596", "goat_bleats"};
const platform::FrameName kVideoHighNote{"glimbo_video_596", "high_note"};
const platform::FrameName kVideoGoatDances{"glimbo_video_596", "goat_dances"};
const platform::FrameName kVideoBothBow{"glimbo_video_596", "both_bow"};
const platform::FrameName kPlayTurnsToPause{"play_pausecopy_601", "turns_to_pause"};
const platform::FrameName kPlayTurnsToReplay{"play_pausecopy_601", "turns_to_replay"};
const platform::FrameName kVideoFrameLightsUp{"ramka_602", "lights_up"};
const platform::FrameName kLikesTrickleIn{"like_604", "trickle_in"};
const platform::FrameName kLikesPourIn{"like_604", "pour_in"};
const platform::FrameName kGoatPreviewPlaced{"prew_okno_2_611", "placed"};

// This level's sequence names each checkpoint by the counter's value before the frame's step, one less than
// the value the checkpoint table is keyed on.
constexpr int before(int k)
{
    return k + 1;
}

// Shows the other of a two-picture clip's pictures (frames 1 and 2) and plays the sound of the one now shown.
void flip(platform::MovieClip& clip, int soundOfFrame1, int soundOfFrame2)
{
    clip.gotoAndStop(clip.currentFrame() == 1 ? 2 : 1);
    Zvuki::PLAY_PROMO(clip.currentFrame() == 1 ? soundOfFrame1 : soundOfFrame2);
}
} // namespace

Level23::Level23(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl23");
    // The video brings its own songs: the page is silent until it plays.
    Zvuki::STOP_MUSIC();
}

AllLevels::Zones Level23::zones()
{
    return {
        {"z_glimbo", &Level23::clickGlimbo, START | AT_REST},
        {"prev1", &Level23::click1, Zone::On::Release, START},
        {"prev3", &Level23::click3, Zone::On::Release, START},
        {"z_prev2", &Level23::click2, START},
        {SCENE, &Level23::upping, Zone::On::Release, START},
        {SCENE, &Level23::moving, Zone::On::Move, START},
    };
}

platform::MovieClip& Level23::glimbo() const
{
    return sprite()("glimbo");
}

void Level23::click1(MouseEvent&)
{
    flip(sprite()("prev1"), promo::s23_b_prev1, promo::s23_a_prev1);
}

void Level23::click3(MouseEvent&)
{
    flip(sprite()("prev3"), promo::s23_b_prev3, promo::s23_a_prev3);
}

void Level23::click2(MouseEvent&)
{
    _moving = true;
    sprite()("prev2").startDrag(false);
}

// The preview is placed the moment its position enters the frame area, before any release.
void Level23::moving(MouseEvent&)
{
    if (!_moving) return;
    auto& prev2 = sprite()("prev2");
    if (!(prev2.x > 50 && prev2.x < 550 && prev2.y > 105 && prev2.y < 360)) return;
    prev2.stopDrag();
    disarm(SCENE);
    disarm("z_prev2");
    glimbo()("ramka").gotoAndPlay(kVideoFrameLightsUp);
    Zvuki::PLAY_PROMO(promo::s23_goatactiv);
    prev2.gotoAndStop(kGoatPreviewPlaced);
    SOST = 1;
    hintStep(1);
}

// A release short of the frame puts the preview back in its slot, flipped: a plain tap flips it too.
void Level23::upping(MouseEvent&)
{
    if (!_moving) return;
    _moving = false;
    auto& prev2 = sprite()("prev2");
    prev2.stopDrag();
    prev2.x = 822;
    prev2.y = 303;
    flip(prev2, promo::s23_b_prev2, promo::s23_a_prev2);
}

void Level23::clickGlimbo(MouseEvent&)
{
    DEL_LIS();
    closeHints();
    glimbo()("butplay").gotoAndPlay(kPlayTurnsToPause);
    glimbo().gotoAndStop(kVideoSingerSings);
    Zvuki::PLAY_PROMO(promo::s23_glimbosong + SOST);
    otchet = SOST == 0 ? kPlainVideo : kGoatVideo;
}

void Level23::DEL_LIS()
{
    AllLevels::DEL_LIS();
    // A release the scene never received (over the overlay, say) leaves the preview dragging; with the
    // release listener gone nothing would drop it, so a running drag ends here, where the preview is.
    if (_moving) {
        _moving = false;
        sprite()("prev2").stopDrag();
    }
}

AllLevels::Checkpoints Level23::checkpoints()
{
    return {
        {before(kPlainVideo + 274), [this] {
             glimbo().gotoAndStop(kVideoPaused);
             glimbo()("butplay").gotoAndPlay(kPlayTurnsToReplay);
         }},
        {before(kPlainVideo + 299), [this] {
             glimbo()("likes_all").gotoAndPlay(kLikesTrickleIn);
             Zvuki::PLAY_PROMO(promo::s23_likes1);
         }},
        {before(kPlainVideo + 379), [this] { endWith(AllEvents::LOOSE); }},
        {before(kGoatVideo + 99), [this] {
             glimbo().gotoAndStop(kVideoGoatBleats);
             Zvuki::PLAY_PROMO(promo::s23_goat1);
         }},
        {before(kGoatVideo + 149), [this] {
             glimbo().gotoAndStop(kVideoSingerSings);
             Zvuki::PLAY_PROMO(promo::s23_glimbos2);
         }},
        {before(kGoatVideo + 249), [this] {
             glimbo().gotoAndStop(kVideoHighNote);
             Zvuki::PLAY_PROMO(promo::s23_goat2);
         }},
        {before(kGoatVideo + 299), [this] {
             glimbo().gotoAndStop(kVideoGoatDances);
             Zvuki::PLAY_PROMO(promo::s23_glimbos3);
         }},
        {before(kGoatVideo + 449), [this] {
             glimbo()("butplay").gotoAndPlay(kPlayTurnsToReplay);
             glimbo().gotoAndStop(kVideoBothBow);
         }},
        {before(kGoatVideo + 474), [this] {
             glimbo()("likes_all").gotoAndPlay(kLikesPourIn);
             Zvuki::PLAY_PROMO(promo::s23_likes2);
         }},
        {before(kGoatVideo + 554), [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl23", {1}},
    {"blow_m_591", {150}},
    {"glimbo_video_596", platform::StopFrames::range(1, 6)},
    {"play_pausecopy_601", {1, 10, 24}},
    {"ramka_602", {1, 50}},
    {"like_604", {1, 50, 101}},
    {"bramo_oret_608", {150}},
    {"prew_okno_1_610", {1, 2}},
    {"prew_okno_2_611", {1, 2, 3}},
    {"prew_okno_3_612", {1, 2}},
    {"hint_all23_613", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level23, 23);
