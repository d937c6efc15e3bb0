#include "levels/Level13.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

#include <string>

using platform::MouseEvent;

Level13::Level13(platform::DisplayObjectContainer* container)
    : _an1{27, 39, 51}
    , _an2{38, 50, 62}
{
    channels.loop = true;
    channels.third = true;
    buildScene(container, "lvl13");
    arm("z_jur1");
    arm("z_jur2");
    arm("z_jur3");
    arm("artists.z_singer1");
    arm("artists.z_singer2");
    arm("artists.z_singer3");
    arm("z_vokalo");
    KEYS_START(3);
}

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
    sprite()("juri" + std::to_string(juror)).gotoAndStop(2);
    Zvuki::PLAY_PROMO(promo::s13_jursmile1 - 1 + juror);
}

void Level13::clickJur1(MouseEvent&)
{
    jurorSmiles(1, 100);
}

void Level13::clickJur2(MouseEvent&)
{
    jurorSmiles(2, 300);
}

void Level13::clickJur3(MouseEvent&)
{
    jurorSmiles(3, 500);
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
    startClosing(1000);
    Zvuki::PLAY_PROMO(promo::s13_select);
    sprite()("artists").gotoAndPlay(2);
}

platform::MovieClip& Level13::jurorOfSinger() const
{
    return sprite()(SOST == 0 ? "juri1" : SOST == 1 ? "juri2" : "juri3");
}

void Level13::clickS(MouseEvent&)
{
    disarm("artists.z_art_start");
    sprite()("artists").gotoAndStop(_an2[SOST]);
    Zvuki::PLAY_PROMO(promo::s13_show1 + SOST);
    jurorOfSinger().gotoAndStop(3);
    otchet = 1500;
}

void Level13::clickVokalo(MouseEvent&)
{
    startClosing(2000);
    sprite()("zriteli")("voko").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s13_move);
}

void Level13::clickFinish(MouseEvent&)
{
    disarm(SCENE);
    otchet = 2264;
}

AllLevels::Checkpoints Level13::checkpoints()
{
    return {
        {130, [this] {
             sprite()("juri1").gotoAndStop(1);
             otchet = 0;
         }},
        {330, [this] {
             otchet = 0;
             sprite()("juri2").gotoAndStop(1);
         }},
        {530, [this] {
             otchet = 0;
             sprite()("juri3").gotoAndStop(1);
         }},
        {1015, [this] {
             sprite()("artists").gotoAndPlay(15);
             Zvuki::PLAY_PROMO(promo::s13_proj);
         }},
        {1040, [this] {
             sprite()("artists").gotoAndPlay(_an1[SOST]);
             Zvuki::PLAY_PROMO(promo::s13_move);
         }},
        {1050, [this] {
             otchet = 0;
             arm("artists.z_art_start");
         }},
        {1600, [this] {
             sprite()("artists").gotoAndStop(_an2[SOST] - 1);
             sprite()("zriteli").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s13_zriteli2);
         }},
        {1625, [this] { sprite()("zriteli").gotoAndStop(1); }},
        {1650, [this] {
             jurorOfSinger().gotoAndPlay(4);
             sprite()("gnorp").gotoAndStop(3);
             Zvuki::PLAY_PROMO(promo::s13_rotate);
         }},
        {1740, [this] { endWith(AllEvents::LOOSE); }},
        {2010, [this] { sprite()("artists").gotoAndPlay(2); }},
        {2025, [this] {
             sprite()("artists").gotoAndPlay(15);
             Zvuki::PLAY_PROMO(promo::s13_proj);
         }},
        {2050, [this] {
             sprite()("artists").gotoAndPlay(63);
             Zvuki::GAME_DOP_CH(loop::s13_vokalo);
             for (const char* juror : {"juri1", "juri2", "juri3"}) sprite()(juror).gotoAndStop(3);
         }},
        {2100, [this] {
             for (const char* juror : {"juri1", "juri2", "juri3"}) sprite()(juror).gotoAndPlay(4);
             sprite()("gnorp").gotoAndStop(2);
             Zvuki::PLAY_PROMO(promo::s13_rotate);
         }},
        {2115, [this] {
             sprite()("zriteli").gotoAndStop(2);
             Zvuki::DOP_CH_3(third::s13_zriteli);
         }},
        {2165, [this] {
             otchet = 0;
             arm(SCENE);
         }},
        {2265, [this] { endWith(AllEvents::WIN); }},
    };
}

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
