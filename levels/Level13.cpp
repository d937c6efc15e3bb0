/*
 * Runs a talent show scene as sequences driven by one counter, otchet: a tap handler sets it to a
 * start value, and the rows of checkpoints() act when it reaches theirs. Tapping a juror plays a
 * short smile and returns to idle. Tapping a singer stores SOST, which picks that singer's frames
 * and juror, and leads through the start zone to a loss. Tapping the man in the hall leads, after
 * a last tap on the scene, to the win. Rows that wait for the player zero otchet and arm the next
 * zone.
 */
#include "levels/Level13.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kJuror1Smiles = 100;
constexpr int kJuror2Smiles = 300;
constexpr int kJuror3Smiles = 500;
constexpr int kSingerChosen = 1000;
// Its last row is at 1740, short of the hall's 2000. A sequence has to end or zero the counter
// before the next start value, or it would run on into another sequence's rows.
constexpr int kAct = 1500;
constexpr int kHallSings = 2000;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kSingersBowOut{"artists_all_377", "singers_bow_out"};
const platform::FrameName kStageCurtainFliesUp{"artists_all_377", "curtain_flies_up"};
const platform::FrameName kSpotlightsSwingToHall{"artists_all_377", "spotlights_swing_to_the_hall"};
const platform::FrameName kHallRests{"zal_all_387", "rest"};
const platform::FrameName kHallOnItsFeet{"zal_all_387", "on_its_feet"};
const platform::FrameName kManInHallSpringsUp{"vokalo_man_back_388", "springs_up"};
const platform::FrameName kShowGnorpCheers{"lvl13_gnorp", "cheers"};
const platform::FrameName kShowGnorpCries{"lvl13_gnorp", "cries"};

// Singer SOST's frames on the stage.
struct SingerFrames {
    platform::FrameName walksOn;
    platform::FrameName waits;
    platform::FrameName sings;
};
// Row order matters: SOST indexes this table and kJurors alike, so singer 2 is SOST 1 here and
// gets juri2 there.
const SingerFrames kSingers[] = {
    {{"artists_all_377", "singer_1_walks_on"},
     {"artists_all_377", "singer_1_waits"},
     {"artists_all_377", "singer_1_sings"}},
    {{"artists_all_377", "singer_2_walks_on"},
     {"artists_all_377", "singer_2_waits"},
     {"artists_all_377", "singer_2_sings"}},
    {{"artists_all_377", "singer_3_walks_on"},
     {"artists_all_377", "singer_3_waits"},
     {"artists_all_377", "singer_3_sings"}},
};

// The jurors, juri1-juri3 in the scene, each a symbol of its own with the same frames; juror k judges singer
// k - 1 (SOST).
struct JurorFrames {
    JurorFrames(const char* sceneChild, const char* symbol)
        : clip(sceneChild)
        , rest(symbol, "rest")
        , laughs(symbol, "laughs")
        , listens(symbol, "listens")
        , turnsToHall(symbol, "turns_to_the_hall")
    {
    }

    const char* clip;
    platform::FrameName rest;
    platform::FrameName laughs;
    platform::FrameName listens;
    platform::FrameName turnsToHall;
};
const JurorFrames kJurors[] = {{"juri1", "juri_1_365"}, {"juri2", "juri_2_369"}, {"juri3", "juri_3_373"}};
}

Level13::Level13(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    channels.third = true;
    buildScene(container, "lvl13");
    // No zone of this level carries START, so the opening ones are armed by hand once the scene is
    // built. The act's start zone and SCENE are left out, because rows 1050 and 2165 arm them.
    arm("z_jur1");
    arm("z_jur2");
    arm("z_jur3");
    arm("artists.z_singer1");
    arm("artists.z_singer2");
    arm("artists.z_singer3");
    arm("z_vokalo");
    KEYS_START(3);
}

// A dotted name reaches a zone inside a child clip. The two entries without AT_REST are armed by
// rows that have just zeroed the counter, and their handlers disarm them on the first tap.
AllLevels::Zones Level13::zones()
{
    return {
        {"z_jur1", &Level13::clickJur1, AT_REST},
        {"z_jur2", &Level13::clickJur2, AT_REST},
        {"z_jur3", &Level13::clickJur3, AT_REST},
        {"artists.z_singer1", &Level13::click1, AT_REST},
        {"artists.z_singer2", &Level13::click2, AT_REST},
        {"artists.z_singer3", &Level13::click3, AT_REST},
        {"artists.z_art_start", &Level13::clickS},
        {"z_vokalo", &Level13::clickVokalo, AT_REST},
        {SCENE, &Level13::clickFinish},
    };
}

void Level13::jurorSmiles(int juror, int start)
{
    otchet = start;
    const JurorFrames& frames = kJurors[juror - 1];
    sprite()(frames.clip).gotoAndStop(frames.laughs);
    // Juror numbers start at 1, hence the - 1: juror 3 plays s13_jursmile1 + 2. The three sound
    // ids must therefore stay consecutive.
    Zvuki::PLAY_PROMO(promo::s13_jursmile1 - 1 + juror);
}

void Level13::clickJur1(MouseEvent&)
{
    jurorSmiles(1, kJuror1Smiles);
}

void Level13::clickJur2(MouseEvent&)
{
    jurorSmiles(2, kJuror2Smiles);
}

void Level13::clickJur3(MouseEvent&)
{
    jurorSmiles(3, kJuror3Smiles);
}

void Level13::click1(MouseEvent&)
{
    SOST = 0;
    START_ARTIST();
}

void Level13::click2(MouseEvent&)
{
    SOST = 1;
    START_ARTIST();
}

void Level13::click3(MouseEvent&)
{
    SOST = 2;
    START_ARTIST();
}

// Choosing a singer is final: every zone goes dead (the key stays) and only the act's start zone comes back.
void Level13::START_ARTIST()
{
    // This also puts the counter at 1000, so rows 1015, 1040 and 1050 follow without setting
    // otchet here.
    startClosing(kSingerChosen);
    Zvuki::PLAY_PROMO(promo::s13_select);
    sprite()("artists").gotoAndPlay(kSingersBowOut);
}

platform::MovieClip& Level13::jurorOfSinger() const
{
    return sprite()(kJurors[SOST].clip);
}

void Level13::clickS(MouseEvent&)
{
    // A second tap would set the counter back to 1500 and start the act again.
    disarm("artists.z_art_start");
    sprite()("artists").gotoAndStop(kSingers[SOST].sings);
    Zvuki::PLAY_PROMO(promo::s13_show1 + SOST);
    jurorOfSinger().gotoAndStop(kJurors[SOST].listens);
    // From here nothing zeroes the counter, so the act runs by itself to the loss at 1740.
    otchet = kAct;
}

void Level13::clickVokalo(MouseEvent&)
{
    startClosing(kHallSings);
    sprite()("zriteli")("voko").gotoAndPlay(kManInHallSpringsUp);
    Zvuki::PLAY_PROMO(promo::s13_move);
}

void Level13::clickFinish(MouseEvent&)
{
    // Without this, further taps would keep putting the counter back to 2264, one short of the
    // win.
    disarm(SCENE);
    // The win's row comes on the next frame.
    otchet = kHallSings + 264;
}

AllLevels::Checkpoints Level13::checkpoints()
{
    // Builds the row action for one juror. The juror is captured by value because the action runs
    // long after smileEnds has returned.
    auto smileEnds = [this](int juror) {
        return [this, juror] {
            const JurorFrames& frames = kJurors[juror - 1];
            sprite()(frames.clip).gotoAndStop(frames.rest);
            otchet = 0;
        };
    };
    return {
        {kJuror1Smiles + 30, smileEnds(1)},
        {kJuror2Smiles + 30, smileEnds(2)},
        {kJuror3Smiles + 30, smileEnds(3)},
        {kSingerChosen + 15, [this] {
             sprite()("artists").gotoAndPlay(kStageCurtainFliesUp);
             Zvuki::PLAY_PROMO(promo::s13_proj);
         }},
        {kSingerChosen + 40, [this] {
             sprite()("artists").gotoAndPlay(kSingers[SOST].walksOn);
             Zvuki::PLAY_PROMO(promo::s13_move);
         }},
        {kSingerChosen + 50, [this] {
             // Holds the show until the start zone is tapped; a counter left running from 1050
             // would reach the act's rows at 1600 by itself.
             otchet = 0;
             arm("artists.z_art_start");
         }},
        {kAct + 100, [this] {
             sprite()("artists").gotoAndStop(kSingers[SOST].waits);
             sprite()("zriteli").gotoAndStop(kHallOnItsFeet);
             Zvuki::PLAY_PROMO(promo::s13_zriteli2);
         }},
        {kAct + 125, [this] { sprite()("zriteli").gotoAndStop(kHallRests); }},
        {kAct + 150, [this] {
             jurorOfSinger().gotoAndPlay(kJurors[SOST].turnsToHall);
             sprite()("gnorp").gotoAndStop(kShowGnorpCries);
             Zvuki::PLAY_PROMO(promo::s13_rotate);
         }},
        {kAct + 240, [this] { endWith(AllEvents::LOOSE); }},
        {kHallSings + 10, [this] { sprite()("artists").gotoAndPlay(kSingersBowOut); }},
        {kHallSings + 25, [this] {
             sprite()("artists").gotoAndPlay(kStageCurtainFliesUp);
             Zvuki::PLAY_PROMO(promo::s13_proj);
         }},
        {kHallSings + 50, [this] {
             sprite()("artists").gotoAndPlay(kSpotlightsSwingToHall);
             Zvuki::GAME_DOP_CH(loop::s13_vokalo);
             for (const JurorFrames& juror : kJurors) sprite()(juror.clip).gotoAndStop(juror.listens);
         }},
        {kHallSings + 100, [this] {
             for (const JurorFrames& juror : kJurors) sprite()(juror.clip).gotoAndPlay(juror.turnsToHall);
             sprite()("gnorp").gotoAndStop(kShowGnorpCheers);
             Zvuki::PLAY_PROMO(promo::s13_rotate);
         }},
        {kHallSings + 115, [this] {
             sprite()("zriteli").gotoAndStop(kHallOnItsFeet);
             Zvuki::DOP_CH_3(third::s13_zriteli);
         }},
        {kHallSings + 165, [this] {
             // Left running, the counter would go from 2165 to 2265 and win without the last tap.
             otchet = 0;
             arm(SCENE);
         }},
        {kHallSings + 265, [this] { endWith(AllEvents::WIN); }},
    };
}

// Lists the frames where each symbol's playhead halts, so a clip sent on with gotoAndPlay runs to
// the next one listed: a juror started past frame 3 stops at 14.
GNORP_STOP_SYMBOLS({
    {"artists_all_377", {1, 14, 26, 37, 38, 49, 50, 61, 62, 72}},
    {"juri_1_365", {1, 2, 3, 14}},
    {"juri_2_369", {1, 2, 3, 14}},
    {"juri_3_373", {1, 2, 3, 14}},
    {"zal_all_387", {1, 2}},
    {"lvl13_gnorp", {1, 2, 3}},
    {"vokalo_man_back_388", {1, 10}},
    {"hint_all13_394", platform::StopFrames::every()},
    {"duck4_found_395", {1, 75}},
});

GNORP_LEVEL_CLASS(Level13, 13);
