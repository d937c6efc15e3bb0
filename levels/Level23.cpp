#include "levels/Level23.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

namespace {
// This level's sequence names each checkpoint by the counter's value before the frame's step, one less than
// the value the checkpoint table is keyed on.
constexpr int before(int k)
{
    return k + 1;
}

// Shows the other of a two-picture clip's pictures and returns the frame now shown.
int flip(platform::MovieClip& clip)
{
    clip.gotoAndStop(clip.currentFrame() == 1 ? 2 : 1);
    return clip.currentFrame();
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
    Zvuki::PLAY_PROMO(155 + flip(sprite()("prev1")));
}

void Level23::click3(MouseEvent&)
{
    Zvuki::PLAY_PROMO(157 + flip(sprite()("prev3")));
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
    glimbo()("ramka").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s23_goatactiv);
    prev2.gotoAndStop(3);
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
    Zvuki::PLAY_PROMO(promo::s23_a_prev3 + flip(prev2));
}

void Level23::clickGlimbo(MouseEvent&)
{
    DEL_LIS();
    closeHints();
    glimbo()("butplay").gotoAndPlay(2);
    glimbo().gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s23_glimbosong + SOST);
    otchet = SOST == 0 ? 100 : 1000;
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
        {before(374), [this] {
             glimbo().gotoAndStop(1);
             glimbo()("butplay").gotoAndPlay(11);
         }},
        {before(399), [this] {
             glimbo()("likes_all").gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s23_likes1);
         }},
        {before(479), [this] { endWith(AllEvents::LOOSE); }},
        {before(1099), [this] {
             glimbo().gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s23_goat1);
         }},
        {before(1149), [this] {
             glimbo().gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s23_glimbos2);
         }},
        {before(1249), [this] {
             glimbo().gotoAndStop(4);
             Zvuki::PLAY_PROMO(promo::s23_goat2);
         }},
        {before(1299), [this] {
             glimbo().gotoAndStop(5);
             Zvuki::PLAY_PROMO(promo::s23_glimbos3);
         }},
        {before(1449), [this] {
             glimbo()("butplay").gotoAndPlay(11);
             glimbo().gotoAndStop(6);
         }},
        {before(1474), [this] {
             glimbo()("likes_all").gotoAndPlay(51);
             Zvuki::PLAY_PROMO(promo::s23_likes2);
         }},
        {before(1554), [this] { endWith(AllEvents::WIN); }},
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
