#include "minigames/Mini2.h"

#include "core/Zvuki.h"
#include "platform/MovieClip.h"
#include "shell/Captions.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Event;
using platform::MouseEvent;

namespace {
constexpr int kMusic = 46;        // smg2_fon
constexpr int kActing = 14;       // smg2_perd1, loop channel
constexpr int kFull = 15;         // smg2_perd2, loop channel
constexpr int kTurn = 343;        // smg2_pers
constexpr int kLaugh = 344;       // smg2_smeh
constexpr int kChoke = 345;       // smg2_noair1-5
constexpr int kAngry = 350;       // smg2_pers1ang-5ang
constexpr int kGame = 1;          // this game's index
constexpr int kLooking = 3;       // bystander frame: looking at the hero
} // namespace

Mini2::Mini2(platform::DisplayObjectContainer* container)
{
    buildClip(container, "minigame2");
    VYBOR_AND_START(kGame);
    NABOR_LUDEY();
    Zvuki::CHANGE_FON_MUSIC(kMusic);
    showTutorial();
}

void Mini2::NABOR_LUDEY()
{
    auto& a = action();
    _arrVybor.clear();
    for (int k = 1; k <= 5; ++k) _arrVybor.push_back(&a.clip("chel" + std::to_string(k)));
    for (int i = 0; i < DIFFICULTY; ++i) {
        DOBAVILI_CHELA();
        CHANGE_TIME_FOR_PEOPLE(i);
    }
}

void Mini2::DOBAVILI_CHELA()
{
    const std::size_t k = randomIndex(_arrVybor.size());
    auto* picked = _arrVybor.at(k);
    picked->gotoAndStop(2);
    _arrLudi.push_back(picked);
    _arrVybor.erase(_arrVybor.begin() + static_cast<std::ptrdiff_t>(k));
}

void Mini2::CHANGE_TIME_FOR_PEOPLE(int i)
{
    const int timer = static_cast<int>(
        std::floor(platform::Math::random() * _arrTIME.at(static_cast<std::size_t>(DIFFICULTY)) * 0.5) + 100);
    if (static_cast<std::size_t>(i) >= _Ludi_int.size()) _Ludi_int.resize(static_cast<std::size_t>(i) + 1);
    _Ludi_int[static_cast<std::size_t>(i)] = timer;
}

void Mini2::REAL_START_MINIGAME()
{
    sprite().addEventListener(Event::ENTER_FRAME, this, &Mini2::render1);
    mg().clip("z_her").addEventListener(MouseEvent::MOUSE_DOWN, this, &Mini2::clickHer);
    sprite().addEventListener(MouseEvent::MOUSE_UP, this, &Mini2::upping);
    AllMini::REAL_START_MINIGAME();
}

void Mini2::clickHer(MouseEvent&)
{
    if (otchet != 0) return;
    PERDIT_BOO = true;
    SIMPLE_PERDESH_SOUND();
    otchet = 1;
    her().gotoAndPlay(2);
    TEST_POVERNUT(false);
}

// A release within the first nine counts only lets go: the action still runs to count 9.
void Mini2::upping(MouseEvent&)
{
    if (!PERDIT_BOO) return;
    PERDIT_BOO = false;
    if (otchet >= 10) {
        otchet = 0;
        STOP_PERDESH();
    }
}

void Mini2::STOP_PERDESH()
{
    Zvuki::STOP_GAME_DOP_CH();
    her().gotoAndStop(1);
}

void Mini2::render1(Event&)
{
    // The bystanders' clocks stand still during the first nine counts of an action.
    if (otchet == 0 || otchet > 9) {
        bool caught = false;
        for (std::size_t i = 0; i < _arrLudi.size(); ++i) {
            const int left = --_Ludi_int.at(i);
            if (left == 50) {
                _arrLudi[i]->gotoAndStop(kLooking);
                if (otchet > 0) caught = true;
                Zvuki::PLAY_PROMO(kTurn);
            } else if (left == 0) {
                _arrLudi[i]->gotoAndStop(2);
                Zvuki::PLAY_PROMO(kTurn);
                CHANGE_TIME_FOR_PEOPLE(static_cast<int>(i));
            }
        }
        if (caught) TEST_POVERNUT(true);
    }
    if (otchet >= 1) {
        ++otchet;
        if (otchet == 9 && !PERDIT_BOO) {
            STOP_PERDESH();
            otchet = 0;
        }
        ++perdesh;
        CHANGE_PERDOMER();
    }
}

void Mini2::CHANGE_PERDOMER()
{
    const int step = MAXPERDESH / 50;
    auto& meter = mg().clip("perdometr");
    if (perdesh == MAXPERDESH) {
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini2::render1);
        meter.gotoAndStop(50);
        her().gotoAndStop(1);
        MEGA_PERDESH_SOUND();
        action().gotoAndStop(2);
        ZADYH_PEOPLE();
        otchet = 0;
        DEL_LIS();
        sprite().addEventListener(Event::ENTER_FRAME, this, &Mini2::render2);
    } else if (meter.currentFrame() < perdesh / step) {
        meter.gotoAndStop(perdesh / step);
        if (meter.currentFrame() == 26) {
            for (auto* who : _arrLudi) who->clip("golova").gotoAndStop(2);
        }
    }
}

void Mini2::TEST_POVERNUT(bool turned)
{
    if (!turned) {
        const bool seen = std::any_of(_arrLudi.begin(), _arrLudi.end(),
                                      [](const platform::MovieClip* who) { return who->currentFrame() == kLooking; });
        if (!seen) return;
    } else {
        STOP_PERDESH();
        ANGRY_SOUND();
        her().gotoAndStop(7);
    }
    otchet = 1000;
    DEL_LIS();
    sprite().addEventListener(Event::ENTER_FRAME, this, &Mini2::render2);
}

int Mini2::TEST_ELEMENT(const platform::MovieClip* clip)
{
    auto& a = action();
    for (int k = 1; k <= 4; ++k) {
        if (clip == &a.clip("chel" + std::to_string(k))) return k - 1;
    }
    return 4;
}

void Mini2::SIMPLE_PERDESH_SOUND() { Zvuki::GAME_DOP_CH(kActing); }

void Mini2::MEGA_PERDESH_SOUND() { Zvuki::GAME_DOP_CH(kFull); }

void Mini2::SMEH_GEROYA()
{
    her().gotoAndStop(6);
    Zvuki::PLAY_PROMO(kLaugh);
}

void Mini2::ZADYH_PEOPLE()
{
    for (auto* who : _arrLudi) {
        Zvuki::PLAY_PROMO(kChoke + TEST_ELEMENT(who));
        who->gotoAndStop(5);
    }
}

void Mini2::ANGRY_SOUND()
{
    for (auto* who : _arrLudi) {
        Zvuki::PLAY_PROMO(kAngry + TEST_ELEMENT(who));
        who->gotoAndStop(4);
    }
}

void Mini2::DEL_LIS()
{
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini2::render1);
    mg().clip("z_her").removeEventListener(MouseEvent::MOUSE_DOWN, this, &Mini2::clickHer);
    sprite().removeEventListener(MouseEvent::MOUSE_UP, this, &Mini2::upping);
    sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini2::render2);
}

// The outros: the win from 0 (the laugh at 75, the end at 145), the loss from 1000 or 1001 (to 1080). The rows
// name the value after the step.
void Mini2::render2(Event&)
{
    switch (++otchet) {
    case 75: SMEH_GEROYA(); break;
    case 145:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini2::render2);
        GNORPARS = GNORP_ARRAY.at(static_cast<std::size_t>(DIFFICULTY));
        CHANGE_SCORE(GNORPARS);
        FINISH_MINIGAME(WON);
        break;
    case 1008:
        if (her().currentFrame() > 1) {
            STOP_PERDESH();
            ANGRY_SOUND();
            her().gotoAndStop(7);
        }
        break;
    case 1050:
        for (auto* who : _arrLudi) who->gotoAndStop(kLooking);
        break;
    case 1080:
        sprite().removeEventListener(Event::ENTER_FRAME, this, &Mini2::render2);
        FINISH_MINIGAME(LOST);
        break;
    default: break;
    }
}

void Mini2::RESET_RESULTS()
{
    CHANGE_SCORE(0);
    PERDIT_BOO = false;
    perdesh = 0;
    for (auto* who : _arrLudi) {
        who->gotoAndStop(1);
        who->clip("golova").gotoAndStop(1);
    }
    showTutorial();
    _arrLudi.clear();
    _arrVybor.clear();
    _Ludi_int.clear();
    her().gotoAndStop(1);
    action().gotoAndStop(1);
    mg().clip("perdometr").gotoAndStop(1);
    otchet = 0;
    GNORPARS = 0;
    if (i1 == 510) NABOR_LUDEY();
    Zvuki::STOP_GAME_DOP_CH();
    AllMini::RESET_RESULTS();
}

void Mini2::TRY_AGAIN_MINIGAME()
{
    Mini2::REAL_START_MINIGAME();
    AllMini::TRY_AGAIN_MINIGAME();
}

void Mini2::cleanUpBeforeRemoving()
{
    DEL_LIS();
    _arrLudi.clear();
    _arrVybor.clear();
    _Ludi_int.clear();
    AllMini::cleanUpBeforeRemoving();
}

GNORP_STOP_SYMBOLS({
    {"minigame2", {1, 10}},
    // The scene: 1 during play, 2 from the win on.
    {"mig_2_1194", {1, 2}},
    // The hero: 1 at rest, from 2 into the action pose (5), 6 laughing, 7 caught.
    {"pers_1195", {1, 5, 6, 7}},
    {"mg2_her_smeh_mm_1199", {50}},
    // The bystanders: 1 not taking part, 2 turned away, 3 looking, 4 angry, 5 choking; their heads.
    {"babulka_body_full_1202", platform::StopFrames::range(1, 5)},
    {"big_muzhik_full_1206", platform::StopFrames::range(1, 5)},
    {"babulka_full_1210", platform::StopFrames::range(1, 5)},
    {"rebenok_full_1214", platform::StopFrames::range(1, 5)},
    {"paren_lift_full_1218", platform::StopFrames::range(1, 5)},
    {"babka_2_golova_1203", platform::StopFrames::range(1, 4)},
    {"big_muzhik_bashka_1207", platform::StopFrames::range(1, 4)},
    {"babka_golova_1211", platform::StopFrames::range(1, 4)},
    {"rebenok_golova_1215", platform::StopFrames::range(1, 4)},
    {"paren_lift_bashka_1219", platform::StopFrames::range(1, 4)},
    // The meter, a frame per step.
    {"gnorp_shkala_1224", platform::StopFrames::every()},
    {"tutor2_1226", {1, 2}},
});
[[maybe_unused]] static const bool mini2Captions = registerLanguageCaptions({"mg2title_text_1223", "tutorial_txt2_1228"});
