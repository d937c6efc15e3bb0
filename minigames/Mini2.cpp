/*
 * Runs a hold-and-release game: pressing the hero fills a meter over one or more presses, while
 * bystanders turn to look at random times, and being seen in the action loses the round. render1
 * drives the round with one count, otchet, which is 0 at rest and positive while the hero acts. A
 * full meter or a look leads to startOutro, which swaps the round's listeners for render2, and the
 * same count then walks the outro table to FINISH_MINIGAME. A replay passes through RESET_RESULTS,
 * which picks new bystanders, before TRY_AGAIN_MINIGAME arms the round again.
 */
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
constexpr int kMusic = music::smg2_fon;
constexpr int kActing = loop::smg2_perd1;
constexpr int kFull = loop::smg2_perd2;
constexpr int kTurn = promo::smg2_pers;
constexpr int kLaugh = promo::smg2_smeh;
constexpr int kChoke = promo::smg2_noair1;   // noair1-5, by bystander
constexpr int kAngry = promo::smg2_pers1ang; // pers1ang-5ang, by bystander
constexpr int kGame = 1;          // this game's index
constexpr int kBystanders = 5;
constexpr int kLooking = 3;       // bystander frame: looking at the hero

// Steps of the listener table.
constexpr int kRound = 0;   // a running round: the frame handler, the press on the hero, a release anywhere
constexpr int kOutro = 1;   // the win or loss outro
} // namespace

Mini2::Mini2(platform::DisplayObjectContainer* container)
    : outro_({
          {75, [this] { SMEH_GEROYA(); }},
          {145,
           [this] {
               // FINISH_MINIGAME leaves the game's own rows armed, so the outro handler must go
               // here; otherwise it would keep advancing otchet during a replay.
               disarm(kOutro);
               // Set before FINISH_MINIGAME, which pays out GNORPARS and may then raise
               // DIFFICULTY: the reward is that of the difficulty just played.
               GNORPARS = GNORP_ARRAY.at(static_cast<std::size_t>(DIFFICULTY));
               CHANGE_SCORE(GNORPARS);
               FINISH_MINIGAME(WON);
           }},
          {1008,
           [this] {
               // A press made while a bystander is looking starts the loss with the hero still
               // acting; the catch follows here, eight counts later.
               if (her().currentFrame() > 1) {
                   STOP_PERDESH();
                   ANGRY_SOUND();
                   her().gotoAndStop(7);
               }
           }},
          {1050,
           [this] {
               for (int who : _arrLudi) bystander(who).gotoAndStop(kLooking);
           }},
          {1080,
           [this] {
               disarm(kOutro);
               FINISH_MINIGAME(LOST);
           }},
      })
{
    // The order matters: VYBOR_AND_START needs the clip, sets the DIFFICULTY that NABOR_LUDEY
    // reads and the game number that showTutorial reads, and stops the music before this game's
    // own begins.
    buildClip(container, "minigame2");
    VYBOR_AND_START(kGame);
    NABOR_LUDEY();
    Zvuki::CHANGE_FON_MUSIC(kMusic);
    showTutorial();
}

AllMini::Listeners Mini2::listeners()
{
    return {
        {nullptr, Event::ENTER_FRAME, &Mini2::render1, kRound},
        {"mg.z_her", MouseEvent::MOUSE_DOWN, &Mini2::clickHer, kRound},
        {nullptr, MouseEvent::MOUSE_UP, &Mini2::upping, kRound},
        {nullptr, Event::ENTER_FRAME, &Mini2::render2, kOutro},
    };
}

platform::MovieClip& Mini2::bystander(int n) const
{
    return action().clip("chel" + std::to_string(n));
}

// Draws DIFFICULTY bystanders without repeats; with 1 to 4 drawn from 5 the pool cannot run dry.
// _arrLudi is only appended to, so it must be empty on entry.
void Mini2::NABOR_LUDEY()
{
    _arrVybor.clear();
    for (int n = 1; n <= kBystanders; ++n) _arrVybor.push_back(n);
    for (int i = 0; i < DIFFICULTY; ++i) {
        DOBAVILI_CHELA();
        CHANGE_TIME_FOR_PEOPLE(i);
    }
}

void Mini2::DOBAVILI_CHELA()
{
    const std::size_t k = randomIndex(_arrVybor.size());
    const int picked = _arrVybor.at(k);
    bystander(picked).gotoAndStop(2);
    _arrLudi.push_back(picked);
    _arrVybor.erase(_arrVybor.begin() + static_cast<std::ptrdiff_t>(k));
}

void Mini2::CHANGE_TIME_FOR_PEOPLE(int i)
{
    // At least 100 frames, plus a random part below half the difficulty's entry: for an entry of
    // 200 and a draw of 0.5 the clock starts at 150.
    const int timer = static_cast<int>(
        std::floor(platform::Math::random() * _arrTIME.at(static_cast<std::size_t>(DIFFICULTY)) * 0.5) + 100);
    if (static_cast<std::size_t>(i) >= _Ludi_int.size()) _Ludi_int.resize(static_cast<std::size_t>(i) + 1);
    _Ludi_int[static_cast<std::size_t>(i)] = timer;
}

void Mini2::REAL_START_MINIGAME()
{
    arm(kRound);
    AllMini::REAL_START_MINIGAME();
}

void Mini2::clickHer(MouseEvent&)
{
    if (otchet != 0) return;
    PERDIT_BOO = true;
    SIMPLE_PERDESH_SOUND();
    otchet = 1;
    her().gotoAndPlay(2);
    // Comes last because being seen overwrites the count of 1 with 1000.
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
            // _Ludi_int runs parallel to _arrLudi. A clock starting at 150 turns its bystander to
            // look after 100 frames, at 50 left, and away again 50 frames later, when a new time
            // is drawn.
            const int left = --_Ludi_int.at(i);
            if (left == 50) {
                bystander(_arrLudi[i]).gotoAndStop(kLooking);
                if (otchet > 0) caught = true;
                Zvuki::PLAY_PROMO(kTurn);
            } else if (left == 0) {
                bystander(_arrLudi[i]).gotoAndStop(2);
                Zvuki::PLAY_PROMO(kTurn);
                CHANGE_TIME_FOR_PEOPLE(static_cast<int>(i));
            }
        }
        // Held back until the loop ends, so that a later bystander's turn cannot overwrite the
        // angry frame.
        if (caught) TEST_POVERNUT(true);
    }
    if (otchet >= 1) {
        ++otchet;
        // If the press was released early, the count goes from 1 to 9 in eight frames and falls
        // back to 0, so a short tap still adds 8 to perdesh.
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
    // Units per meter frame, in whole numbers, so MAXPERDESH must be at least 50 or the division
    // below is by zero. If it were 500, a step would be 10 and a perdesh of 265 would show frame
    // 26.
    const int step = MAXPERDESH / 50;
    auto& meter = mg().clip("perdometr");
    if (perdesh == MAXPERDESH) {
        meter.gotoAndStop(50);
        her().gotoAndStop(1);
        MEGA_PERDESH_SOUND();
        action().gotoAndStop(2);
        ZADYH_PEOPLE();
        otchet = 0;
        startOutro();
    } else if (meter.currentFrame() < perdesh / step) {
        meter.gotoAndStop(perdesh / step);
        // Tested only when the meter has just moved, so the heads change once per round.
        if (meter.currentFrame() == 26) {
            for (int who : _arrLudi) bystander(who).clip("golova").gotoAndStop(2);
        }
    }
}

void Mini2::TEST_POVERNUT(bool turned)
{
    if (!turned) {
        const bool seen = std::any_of(_arrLudi.begin(), _arrLudi.end(),
                                      [this](int who) { return bystander(who).currentFrame() == kLooking; });
        if (!seen) return;
    } else {
        // STOP_PERDESH puts the hero at rest on frame 1, so the caught frame has to be set after
        // it.
        STOP_PERDESH();
        ANGRY_SOUND();
        her().gotoAndStop(7);
    }
    // When render1 makes this call, the rest of its frame still steps the count, to 1001.
    otchet = 1000;
    startOutro();
}

void Mini2::startOutro()
{
    // The release handler must be gone too: at 1000 the count is above 9, so letting go would
    // reset it to 0 and break off the loss.
    DEL_LIS();
    arm(kOutro);
}

// The win outro runs from 0 (the laugh at 75, the end at 145), the loss outro from 1000 or 1001 (to 1080).
void Mini2::render2(Event&)
{
    outro_.reach(++otchet);
}

void Mini2::SIMPLE_PERDESH_SOUND() { Zvuki::GAME_DOP_CH(kActing); }

void Mini2::MEGA_PERDESH_SOUND() { Zvuki::GAME_DOP_CH(kFull); }

void Mini2::SMEH_GEROYA()
{
    her().gotoAndStop(6);
    Zvuki::PLAY_PROMO(kLaugh);
}

void Mini2::ZADYH_PEOPLE() { everyBystander(kChoke, 5); }

void Mini2::ANGRY_SOUND() { everyBystander(kAngry, 4); }

// Every bystander taking part, in pick order: the sound of its own number, then the frame.
void Mini2::everyBystander(int firstSound, int frame)
{
    for (int who : _arrLudi) {
        // Relies on the five sounds being numbered consecutively: bystander 3 plays firstSound +
        // 2.
        Zvuki::PLAY_PROMO(firstSound + who - 1);
        bystander(who).gotoAndStop(frame);
    }
}

void Mini2::RESET_RESULTS()
{
    CHANGE_SCORE(0);
    PERDIT_BOO = false;
    perdesh = 0;
    // Must run before _arrLudi is cleared, since that list is the record of who took part.
    for (int who : _arrLudi) {
        bystander(who).gotoAndStop(1);
        bystander(who).clip("golova").gotoAndStop(1);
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
    // renderStart raises i1 before the checkpoint runs, so the replay's reset at 509 sees 510
    // here. The new pick uses the DIFFICULTY left by the last payout.
    if (i1 == 510) NABOR_LUDEY();
    // Ends the loop a win started, which the win outro itself does not stop.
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
// The variable exists so that the registration runs during static initialization.
[[maybe_unused]] static const bool mini2Captions = registerLanguageCaptions({"mg2title_text_1223", "tutorial_txt2_1228"});
