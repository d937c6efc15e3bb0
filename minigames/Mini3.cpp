#include "minigames/Mini3.h"

#include "core/Zvuki.h"
#include "platform/MovieClip.h"
#include "shell/Captions.h"

#include <cmath>

using platform::Event;
using platform::MouseEvent;

namespace {
constexpr int kGame = 2;
constexpr int kLoop = loop::smg3_fon;
constexpr int kUp = promo::smg3_up1 - 1;   // + difficulty 1-4: up1-4
constexpr int kDownSound = promo::smg3_down1 - 1;   // + difficulty 1-4: down1-4
constexpr int kWin = promo::smg3_win;
constexpr int kLose = promo::smg3_lose;
constexpr int kUpper = Mini3::_startY - Mini3::_delta;   // 215
constexpr int kLower = Mini3::_startY + Mini3::_delta;   // 255

// Steps of the listener table.
constexpr int kDrag = 0;        // the handle: press on it, move and release anywhere
constexpr int kClock = 1;       // the round's clock, from the first start after the construction or a reset
constexpr int kCountdown = 2;   // the closing countdown
} // namespace

// The clock's end at 0 is the timeout, which loses the round; the countdown then brings the won result on the
// 70th frame after the winning stroke (from 1020) and the lost one on the 50th after the timeout (from 0).
Mini3::Mini3(platform::DisplayObjectContainer* container)
    : clock_({
          {0,
           [this] {
               DEL_LIS();
               rot().y = _startY;
               SOUND_LOOSE();
               mg().clip("lampa").gotoAndStop(1);
               arm(kCountdown);
               mg().clip("timescale").gotoAndStop(100);
           }},
      }),
      countdown_({
          {951,
           [this] {
               DEL_LIS();
               FINISH_MINIGAME(WON);
           }},
          {-49,
           [this] {
               DEL_LIS();
               FINISH_MINIGAME(LOST);
           }},
      })
{
    buildClip(container, "minigame3");
    Zvuki::GAME_DOP_CH(kLoop);
    VYBOR_AND_START(kGame);
    showTutorial();
}

AllMini::Listeners Mini3::listeners()
{
    return {
        {"mg.rot", MouseEvent::MOUSE_DOWN, &Mini3::clickRot, kDrag},
        {nullptr, MouseEvent::MOUSE_UP, &Mini3::upping, kDrag},
        {nullptr, MouseEvent::MOUSE_MOVE, &Mini3::moving, kDrag},
        {nullptr, Event::ENTER_FRAME, &Mini3::render1, kClock},
        {nullptr, Event::ENTER_FRAME, &Mini3::render2, kCountdown},
    };
}

void Mini3::REAL_START_MINIGAME()
{
    arm(kDrag);
    if (_nachalo) {
        _nachalo = false;
        mg().clip("lampa").gotoAndStop(2);
        arm(kClock);
    }
    AllMini::REAL_START_MINIGAME();
}

void Mini3::RESET_RESULTS()
{
    _down = false;
    rot().y = _startY;
    _DVIG = 0;
    COUNT = 0;
    _nachalo = true;
    mg().clip("lampa").gotoAndStop(1);
    _time = kRoundFrames;
    GNORPARS = 0;
    mg().clip("timescale").gotoAndStop(1);
    rot().gotoAndStop(1);
    mg().clip("shkala").gotoAndStop(1);
    showTutorial();
    AllMini::RESET_RESULTS();
}

void Mini3::TRY_AGAIN_MINIGAME()
{
    Mini3::REAL_START_MINIGAME();
    AllMini::TRY_AGAIN_MINIGAME();
}

void Mini3::clickRot(MouseEvent& e)
{
    _down = true;
    _snos = _startY - e.stageY;
}

// A release never counts a stroke; the next arrival at the upper limit does, without the lower limit first.
void Mini3::upping(MouseEvent&)
{
    if (!_down) return;
    _down = false;
    rot().y = _startY;
    _DVIG = -1;
}

// The handle follows the pointer between the limits; the pointer's travel beyond a limit is dropped from the
// grip, so the way back starts at once.
void Mini3::moving(MouseEvent& e)
{
    if (!_down) return;
    const double Y = e.stageY;
    if (Y + _snos >= kLower) {
        if (_DVIG != 1) {
            _DVIG = 1;
            SOUND_DOWN();
            if (rot().y < kLower) rot().y = kLower;
        }
        if (Y < 575 && _snos > kLower - Y) _snos = kLower - Y;
    } else if (kUpper >= Y + _snos) {
        if (_DVIG != 0) {
            _DVIG = 0;
            CHANGE_COUNT();
            SOUND_UP();
            if (rot().y > kUpper) rot().y = kUpper;
        }
        if (Y > 330 && _snos < kUpper - Y) _snos = kUpper - Y;
    } else if (std::abs(rot().y - Y - _snos) > 10) {
        rot().y = Y + _snos;
    }
}

void Mini3::CHANGE_COUNT()
{
    ++COUNT;
    const int mission = MISSION.at(static_cast<std::size_t>(DIFFICULTY - 1));
    if (COUNT == mission) {
        DEL_LIS();
        rot().y = _startY;
        SOUND_WIN();
        rot().gotoAndPlay(2);
        GNORPARS = AWARD.at(static_cast<std::size_t>(DIFFICULTY - 1));
        _time = 1020;
        mg().clip("shkala").gotoAndStop(50);
        arm(kCountdown);
    } else {
        mg().clip("shkala").gotoAndStop(std::floor(COUNT * 50.0 / mission));
    }
}

// On every other value of the clock the time gauge follows, one frame per 7.5 frames of the round; it only
// moves forward.
void Mini3::render1(Event&)
{
    if (clock_.reach(--_time)) return;
    auto& gauge = mg().clip("timescale");
    const int k = static_cast<int>(std::floor((kRoundFrames - _time) / 7.5));
    if (gauge.currentFrame() < k) gauge.gotoAndStop(k);
}

void Mini3::render2(Event&)
{
    countdown_.reach(_time--);
}

void Mini3::SOUND_UP() { Zvuki::PLAY_PROMO(kUp + DIFFICULTY); }
void Mini3::SOUND_DOWN() { Zvuki::PLAY_PROMO(kDownSound + DIFFICULTY); }
void Mini3::SOUND_WIN() { Zvuki::PLAY_PROMO(kWin); }
void Mini3::SOUND_LOOSE() { Zvuki::PLAY_PROMO(kLose); }

GNORP_STOP_SYMBOLS({
    {"minigame3", {1, 10}},
    // The time gauge, a frame per 7.5 frames of the round.
    {"kolba_full_1234", platform::StopFrames::every()},
    // The handle: from 2 its win animation (21).
    {"meh_gnorp_ulibk_1235", {1, 21}},
    {"tutor3_1238", {1, 2}},
    // The stroke gauge.
    {"eye_shkala_1240", platform::StopFrames::every()},
    // The lamp: 1 off, 2 on.
    {"glaz_mig1_1241", {1, 2}},
});
[[maybe_unused]] static const bool mini3Captions = registerLanguageCaptions({"mg3title_text_1233", "tutorial_txt3_1239"});
