/*
 * Runs the scene on one frame counter: a tap sets otchet to the start of a numbered sequence, and
 * the rows in checkpoints() act as the count reaches them, the last one putting it back to 0 or
 * ending the level. SOST counts the screen taps from 1 to 4 and so picks the fade, the film and
 * the sequence; the fourth leads to the loss. The third arms the statue, whose tap takes the
 * screen out of play and leads to SOST 10, where the Gnorp's tap starts the winning sequence.
 */
#include "levels/Level36.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kChuckle = 100;
// The starts lie further apart than the longest sequence, which runs 260 frames from 3500 to 3760.
// A longer one must still end before the next start, or the count would run into foreign rows.
constexpr int kFirstFilm = 500;
constexpr int kSecondFilm = 1000;
constexpr int kThirdFilm = 1500;
constexpr int kFourthFilm = 2000;
constexpr int kBrawlBreaksOut = 3000;
constexpr int kBrawlEnds = 3500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSofaGnorpRests{"gnorp_941", "rest"};
const platform::FrameName kSofaGnorpSinksCrying{"gnorp_941", "sinks_crying"};
const platform::FrameName kSofaGnorpLaughs{"gnorp_941", "laughs"};
const platform::FrameName kSofaGnorpLaughsAfterBrawl{"gnorp_941", "laughs_after_brawl"};
const platform::FrameName kBrawlBurstsUp{"mochilovo_943", "bursts_up"};
const platform::FrameName kBrawlStopped{"mochilovo_943", "stopped"};
const platform::FrameName kBrawlBlowsAway{"mochilovo_943", "blows_away"};
const platform::FrameName kCakeFilm{"ekran_927", "cake_film"};
const platform::FrameName kTrampolineFilm{"ekran_927", "trampoline_film"};
const platform::FrameName kSlipFilm{"ekran_927", "slip_film"};
const platform::FrameName kLadyLaughing{"ekran_927", "lady_laughing"};
// From the second tap on, the two fades work as a pair: the tap darkens the screen, the film is
// swapped on row +10, and only then does the dark lift.
const platform::FrameName kScreenLightsUp{"fade_zastavka_932", "dark_lifts"};
const platform::FrameName kScreenGoesDark{"fade_zastavka_932", "goes_dark"};
const platform::FrameName kStatueOpensEyes{"buddha_eyes_924", "opens_eyes"};
}

Level36::Level36(platform::DisplayObjectContainer* container)
    : _arr{&kScreenLightsUp, &kScreenGoesDark, &kScreenGoesDark, &kScreenGoesDark}
{
    channels.loop = true;
    buildScene(container, "lvl36");
    // No zone in the table has START, so the two that are live from the beginning are armed by
    // hand; z_buddha waits for the third screen tap.
    arm("z_gnorp");
    arm("z_ekran");
}

AllLevels::Zones Level36::zones()
{
    // A tap accepted in mid-sequence would overwrite otchet, and the rows still due, such as a
    // film swap, would be skipped. AT_REST ties the taps to the resting counter.
    return {
        {"z_gnorp", &Level36::clickGnorp, AT_REST},
        {"z_ekran", &Level36::clickEkran, AT_REST},
        {"z_buddha", &Level36::clickBudda, AT_REST},
    };
}

// Before the fight the Gnorp only chuckles; once the fight stands still (SOST 10) his tap ends it.
void Level36::clickGnorp(MouseEvent&)
{
    if (SOST <= 9) {
        otchet = kChuckle;
        sprite()("gnorp").gotoAndStop(kSofaGnorpLaughs);
        Zvuki::PLAY_PROMO(promo::s36_smehshort);
        return;
    }
    disarm("z_gnorp");
    sprite()("gnorp")("mochilovo").gotoAndStop(kBrawlStopped);
    Zvuki::PLAY_PROMO(promo::s36_mochilovo);
    otchet = kBrawlEnds;
    closeHints();
}

void Level36::clickEkran(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s36_click);
    SOST = SOST + 1;
    // SOST is already raised, so tap 3 reads _arr[2]. The array has four entries, hence SOST must
    // not pass 4 here.
    sprite()("videofails")("fade_all").gotoAndPlay(*_arr[SOST - 1]);
    switch (SOST) {
    case 1:
        // The first film has no swap row: videofails stays on the frame it shows, so its loop can
        // start with the tap.
        Zvuki::GAME_DOP_CH(loop::s36_v1);
        otchet = kFirstFilm;
        hintStep(0);
        break;
    case 2:
        otchet = kSecondFilm;
        hintStep(0);
        break;
    case 3:
        otchet = kThirdFilm;
        hintStep(1);
        arm("z_buddha");
        break;
    case 4:
        startClosing(kFourthFilm);
        break;
    }
}

void Level36::clickBudda(MouseEvent&)
{
    // With the screen disarmed SOST stays at 3, and the losing fourth tap is out of reach, until
    // row 3070 sets it to 10.
    DEL_LIS();
    sprite()("buddha").gotoAndPlay(kStatueOpensEyes);
    Zvuki::PLAY_PROMO(promo::s36_buddha);
    otchet = kBrawlBreaksOut;
    Zvuki::STOP_MUSIC();
    hintStep(2);
}

AllLevels::Checkpoints Level36::checkpoints()
{
    auto gnorpRests = [this] {
        otchet = 0;
        sprite()("gnorp").gotoAndStop(kSofaGnorpRests);
    };
    auto gnorpLaughs = [this] {
        sprite()("gnorp").gotoAndStop(kSofaGnorpLaughs);
        Zvuki::PLAY_PROMO(promo::s36_smehlong);
    };
    auto fadeIn = [this] { sprite()("videofails")("fade_all").gotoAndPlay(kScreenLightsUp); };
    // The second and fourth videos silence the loop of the video before them and play their own sound.
    auto videoInsteadOfLoop = [this, fadeIn](const platform::FrameName& film, int effect) {
        // fadeIn is copied because the local lambda is gone when the row runs. film is held by
        // reference, so callers must pass one of the constants above, not a temporary.
        return [this, fadeIn, &film, effect] {
            Zvuki::STOP_GAME_DOP_CH();
            sprite()("videofails").gotoAndStop(film);
            Zvuki::PLAY_PROMO(effect);
            fadeIn();
        };
    };
    return {
        {kChuckle + 25, gnorpRests},
        {kFirstFilm + 50, gnorpLaughs},
        {kFirstFilm + 100, gnorpRests},
        {kSecondFilm + 10, videoInsteadOfLoop(kCakeFilm, promo::s36_v2)},
        {kSecondFilm + 70, gnorpLaughs},
        {kSecondFilm + 120, gnorpRests},
        {kThirdFilm + 10, [this, fadeIn] {
             sprite()("videofails").gotoAndStop(kTrampolineFilm);
             Zvuki::GAME_DOP_CH(loop::s36_v3);
             fadeIn();
         }},
        {kThirdFilm + 60, gnorpLaughs},
        {kThirdFilm + 110, gnorpRests},
        {kFourthFilm + 10, videoInsteadOfLoop(kSlipFilm, promo::s36_v4)},
        {kFourthFilm + 25, [this] { sprite()("gnorp").gotoAndStop(kSofaGnorpSinksCrying); }},
        {kFourthFilm + 105, [this] { endWith(AllEvents::LOOSE); }},
        {kBrawlBreaksOut + 50, [this] { sprite()("gnorp")("mochilovo").gotoAndPlay(kBrawlBurstsUp); }},
        {kBrawlBreaksOut + 70, [this] {
             otchet = 0;
             SOST = 10;
             arm("z_gnorp");
         }},
        {kBrawlEnds + 150, [this] {
             sprite()("gnorp").gotoAndStop(kSofaGnorpLaughsAfterBrawl);
             sprite()("gnorp")("mochilovo").gotoAndPlay(kBrawlBlowsAway);
         }},
        {kBrawlEnds + 190, [this] {
             Zvuki::STOP_GAME_DOP_CH();
             sprite()("videofails").gotoAndStop(kLadyLaughing);
             Zvuki::PLAY_PROMO(promo::s36_hersmeh);
         }},
        {kBrawlEnds + 260, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl36", {1}},
    {"buddha_eyes_924", {1, 50}},
    {"ekran_927", platform::StopFrames::range(1, 5)},
    {"fade_zastavka_932", {1, 15, 25}},
    {"skeyt_933", {61}},
    {"her_smeh_mm_939", {50}},
    {"gnorp_941", platform::StopFrames::range(1, 5)},
    {"mochilovo_943", {1, 21, 22, 35}},
    {"gnorp_smeh_mm_949", {50}},
    {"hint_all36_953", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level36, 36);
