/*
 * Lets one choice settle the ending. SOST leaves 0 either for 1, through the cat's key, or for 2,
 * through the woman, and no handler here moves it again. Each handler shows a reaction, starts its
 * sound and sets otchet, and the rows in checkpoints() act a fixed number of frames after that
 * start. At 2 a tap on the cat, its key, the woman or a note key goes to WINNING; at 1 only the
 * woman leads to an end, the fail.
 */
#include "levels/Level7.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

#include <array>
#include <string_view>

using platform::MouseEvent;

namespace {
// The twelve synthesizer keys, lowest first: key k plays note k.
constexpr std::array<std::string_view, 12> kKeys{
    "z_1", "z_2", "z_3", "z_4", "z_5", "z_6", "z_7", "z_8", "z_9", "z_10", "z_11", "z_12",
};
// clickNota adds the key's index, 0 to 11, to this id, so the twelve note sounds must keep
// consecutive ids in key order.
constexpr int kFirstNoteSound = promo::s07_z1;
constexpr int kConcertLoop = loop::s07_koncert;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kCatMew = 100;
constexpr int kCatLaugh = 300;
constexpr int kSample = 1000;
constexpr int kSigh = 1500;
constexpr int kWomanMew = 2000;
constexpr int kConcert = 2500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kConcertShows{"lvl7", "concert"};
const platform::FrameName kPlayerStartled{"pers_237", "startled"};
const platform::FrameName kPlayerMews{"pers_237", "mews"};
const platform::FrameName kPlayerSighs{"pers_237", "sighs"};
const platform::FrameName kSynthCatMews{"kote_full_242", "mews"};
const platform::FrameName kSynthCatLaughs{"kote_full_242", "laughs"};
const platform::FrameName kSynthCatGrins{"kote_full_242", "grins"};
const platform::FrameName kSynthCatJumpsOnKey{"kote_full_242", "jumps_on_key"};
const platform::FrameName kCatHeadMews{"cat_mew_rto_244", "mews"};
}

Level7::Level7(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl7");
}

// The woman and the note keys lack START, so they wait for armHer and armKeys.
AllLevels::Zones Level7::zones()
{
    Zones table{
        {"z_cat", &Level7::clickCat, START | AT_REST},
        {"z_catkey", &Level7::clickCatkey, START | AT_REST},
        {"z_her", &Level7::clickHER, AT_REST},
    };
    for (auto key : kKeys) table.push_back({key, &Level7::clickNota});
    return table;
}

void Level7::armHer()
{
    if (_mewBoo) return;
    _mewBoo = true;
    arm("z_her");
}

void Level7::armKeys()
{
    for (auto key : kKeys) arm(key);
}

void Level7::clickCat(MouseEvent&)
{
    // _mewBoo is also set when the cat's key came first, so a later tap on the cat does not bring
    // back the hints that clickCatkey closed.
    if (!_mewBoo) {
        armHer();
        hintStep(1);
    }
    if (SOST == 0) {
        sprite()("cat").gotoAndStop(kSynthCatMews);
        sprite()("cat")("mew").gotoAndPlay(kCatHeadMews);
        Zvuki::PLAY_PROMO(promo::s07_mew1);
        otchet = kCatMew;
    } else if (SOST == 1) {
        sprite()("cat").gotoAndStop(kSynthCatLaughs);
        Zvuki::PLAY_PROMO(promo::s07_catsmeh);
        otchet = kCatLaugh;
    } else if (SOST == 2) {
        WINNING();
    }
}

void Level7::clickCatkey(MouseEvent&)
{
    if (SOST == 0) {
        // There is no way from 1 to 2, so the concert is now out of reach and the keys armed below
        // only play their notes.
        SOST = 1;
        disarm("z_catkey");
        closeHints();
        sprite()("cat").gotoAndStop(kSynthCatJumpsOnKey);
        Zvuki::PLAY_PROMO(promo::s07_sample);
        otchet = kSample;
        armHer();
        armKeys();
    } else if (SOST == 2) {
        WINNING();
    }
}

void Level7::clickHER(MouseEvent&)
{
    if (SOST == 0) {
        hintStep(2);
        SOST = 2;
        sprite()("her").gotoAndStop(kPlayerMews);
        Zvuki::PLAY_PROMO(promo::s07_mew2);
        otchet = kWomanMew;
        armKeys();
    } else if (SOST == 1) {
        // Disarming comes first so that no further tap can reset otchet while the sigh counts from
        // 1500 to the fail at 1580.
        DEL_LIS();
        sprite()("her").gotoAndStop(kPlayerSighs);
        Zvuki::PLAY_PROMO(promo::s07_vzdoh);
        otchet = kSigh;
    } else if (SOST == 2) {
        WINNING();
    }
}

// Keys take every tap while armed, also mid-sequence: once the woman has mewed any key starts the concert.
void Level7::clickNota(MouseEvent& e)
{
    if (SOST > 1) {
        WINNING();
        return;
    }
    for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
        if (&sceneChild(kKeys[i]) != e.currentTarget) continue;
        // Note k plays from the keyboard's frame 10 k.
        sprite()("keyboard").gotoAndPlay(10 * (i + 1));
        Zvuki::PLAY_PROMO(kFirstNoteSound + i);
    }
}

// Called only with SOST at 2. The count starts at 2500 and the row at 2700 ends the level 200
// frames later.
void Level7::WINNING()
{
    startClosing(kConcert);
    sprite().gotoAndStop(kConcertShows);
    Zvuki::GAME_DOP_CH(kConcertLoop);
    Zvuki::STOP_MUSIC();
}

// A sequence that returns to play must clear otchet in its last row. Without the reset at 350, the
// cat's laugh would count on into the sample's row at 1100. That row leaves the count running
// because 1150 still has to turn the laugh into the grin.
AllLevels::Checkpoints Level7::checkpoints()
{
    return {
        restAt(kCatMew + 25),
        {kCatLaugh + 50, [this] {
             otchet = 0;
             sprite()("cat").gotoAndStop(kSynthCatGrins);
         }},
        {kSample + 100, [this] {
             sprite()("her").gotoAndStop(kPlayerStartled);
             sprite()("cat").gotoAndStop(kSynthCatLaughs);
             Zvuki::PLAY_PROMO(promo::s07_catsmeh);
         }},
        {kSample + 150, [this] {
             otchet = 0;
             sprite()("cat").gotoAndStop(kSynthCatGrins);
         }},
        {kSigh + 80, [this] { endWith(AllEvents::LOOSE); }},
        restAt(kWomanMew + 30),
        {kConcert + 200, [this] { endWith(AllEvents::WIN); }},
    };
}

// The stops of sintezator_241 from 16 to 126 lie six frames after the start frames used in
// clickNota: z_3 starts at 30 and halts at 36.
GNORP_STOP_SYMBOLS({
    {"lvl7", {1, 2}},
    {"hint_all7_250", platform::StopFrames::every()},
    {"kote_full_242", platform::StopFrames::every()},
    {"pers_237", platform::StopFrames::every()},
    {"sintezator_241", {1, 16, 26, 36, 46, 56, 66, 76, 86, 96, 106, 116, 126}},
    {"cat_mew_rto_244", {15}},
    {"pers_rot_m_239", {1}},
    {"pers_rot_mew_m_240", {15}},
});

GNORP_LEVEL_CLASS(Level7, 7);
