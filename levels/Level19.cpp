#include "levels/Level19.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// The bucket is away once its x (in her clip) passes this, wherever the drag began.
constexpr double kBucketAway = 340;
// A release less than this far to the right of the press was a tap on the bucket.
constexpr double kTapSlack = 10;
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kFail = 100;
constexpr int kTipped = 500;
constexpr int kTrashFalls = 1000;
constexpr int kTrashLifted = 1500;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kBucketPaused{"her_all_520", "pauses"};
const platform::FrameName kIceWaterFalls{"her_all_520", "ice_water_falls"};
const platform::FrameName kGnorpLiftsTrash{"her_all_520", "lifts_trash"};
const platform::FrameName kTrashPaused{"her_all_520", "pauses_under_trash"};
const platform::FrameName kTrashTips{"her_all_520", "trash_tips"};
const platform::FrameName kBucketGnorpLaughs{"her_all_520", "gnorp_laughs"};
const platform::FrameName kTrashCanFalls{"musorka_full_523", "falls_over"};
}

Level19::Level19(platform::DisplayObjectContainer* container)
{
    buildScene(container, "lvl19");
}

AllLevels::Zones Level19::zones()
{
    return {
        {SCENE, &Level19::moving, Zone::On::Move, START},
        {SCENE, &Level19::upping, Zone::On::Release, START},
        {"z_her", &Level19::clickHer, START | AT_REST},
        {"z_vedro", &Level19::clickVedro, START | AT_REST},
        // Once the trash can has fallen, the bucket answers like her.
        {"z_vedro", &Level19::clickHer, AT_REST},
        {"z_musorka", &Level19::clickMusorka, START | AT_REST},
    };
}

platform::DisplayObject& Level19::vedro() const
{
    return sceneChild("her.vedro");
}

void Level19::clickVedro(MouseEvent& e)
{
    _move = true;
    _startX = vedro().x;
    _snos = e.stageX - _startX;
}

// The bucket follows the finger sideways, never left of where it was pressed; past the mark it is away at
// once, without waiting for the release.
void Level19::moving(MouseEvent& e)
{
    if (!_move) return;
    auto& bucket = vedro();
    bucket.x = e.stageX - _snos;
    if (bucket.x > kBucketAway) {
        disarm(SCENE);
        SOST = 1;
        disarm("z_vedro", &Level19::clickVedro);
        Zvuki::PLAY_PROMO(promo::s19_wow);
        hintStep(1);
    } else if (bucket.x < _startX) {
        bucket.x = _startX;
    }
}

// A release short of the slack was a tap on the bucket, which loses; a longer drag that fell short of the
// mark puts the bucket back.
void Level19::upping(MouseEvent&)
{
    if (!_move) return;
    auto& bucket = vedro();
    if (bucket.x < _startX + kTapSlack) {
        DEL_LIS();
        sprite()("her").gotoAndStop(kBucketPaused);
        bucket.visible = false;
        Zvuki::PLAY_PROMO(promo::s19_tbc);
        otchet = kFail;
        return;
    }
    _move = false;
    bucket.x = _startX;
}

void Level19::clickMusorka(MouseEvent&)
{
    if (SOST == 1) {
        sprite()("her").gotoAndPlay(kGnorpLiftsTrash);
        Zvuki::PLAY_PROMO(promo::s19_musorup);
        SOST = 2;
        otchet = kTrashLifted;
        hintStep(2);
    } else if (SOST == 0) {
        sprite()("her")("musorka").gotoAndPlay(kTrashCanFalls);
        Zvuki::PLAY_PROMO(promo::s19_musorfall);
        disarm(SCENE);
        disarm("z_vedro", &Level19::clickVedro);
        arm("z_vedro", &Level19::clickHer);
        otchet = kTrashFalls;
        closeHints();
    }
    disarm("z_musorka");
}

void Level19::clickHer(MouseEvent&)
{
    switch (SOST) {
    case 0:
        startClosing(kFail);
        sprite()("her").gotoAndStop(kBucketPaused);
        Zvuki::PLAY_PROMO(promo::s19_tbc);
        break;
    case 2:
        startClosing(kTipped);
        sprite()("her").gotoAndStop(kTrashPaused);
        Zvuki::PLAY_PROMO(promo::s19_tbc);
        break;
    }
}

AllLevels::Checkpoints Level19::checkpoints()
{
    return {
        {kFail + 100, [this] {
             sprite()("her").gotoAndPlay(kIceWaterFalls);
             Zvuki::PLAY_PROMO(promo::s19_ice);
         }},
        {kFail + 240, [this] { endWith(AllEvents::LOOSE); }},
        {kTipped + 100, [this] {
             sprite()("her").gotoAndPlay(kTrashTips);
             Zvuki::PLAY_PROMO(promo::s19_trash);
         }},
        {kTipped + 180, [this] {
             sprite()("her").gotoAndPlay(kBucketGnorpLaughs);
             Zvuki::PLAY_PROMO(promo::s19_gnorpsmeh);
         }},
        {kTipped + 290, [this] { endWith(AllEvents::WIN); }},
        restAt(kTrashFalls + 20),
        restAt(kTrashLifted + 100),
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl19", {1}},
    {"her_all_520", {1, 2, 66, 147, 148, 212, 222}},
    {"musorka_full_523", {1, 12}},
    {"her_smeh_529", {50}},
    {"verevka_razvorot_532", {12}},
    {"gnorp_rjet_537", {60}},
    {"hint_all19_540", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level19, 19);
