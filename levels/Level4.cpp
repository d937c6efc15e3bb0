#include "levels/Level4.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"
#include "platform/FrameName.h"

using platform::MouseEvent;

namespace {
// Where the handlers set the counter; each sequence's rows count from its start.
constexpr int kMagicPuff = 100;
constexpr int kBigMonster = 1000;
constexpr int kMonstersSpin = 2000;
// The fling has no rows: from here on every counter value is one step of the octopus's flight.
constexpr int kFling = 3001;

// The frames the rules send the scene's clips to, by the names the scene gives them.
const platform::FrameName kMonstersSpinAway{"lvl4", "monsters_spin_away"};
const platform::FrameName kBigMonsterLaughs{"lvl4", "big_monster_laughs"};
const platform::FrameName kOctopusMagicPuffs{"oblachko_magia2_177", "puffs"};
}

Level4::Level4(platform::DisplayObjectContainer* container)
{
    channels.loop = true;
    buildScene(container, "lvl4");
}

AllLevels::Zones Level4::zones()
{
    return {
        {"z_her", &Level4::clickHER, START | AT_REST},
        {"z_her", &Level4::click2},
        {SCENE, &Level4::moving, Zone::On::Move},
        {SCENE, &Level4::upping, Zone::On::Release},
    };
}

platform::MovieClip& Level4::osminog() const
{
    return sprite()("osminog");
}

// Taps 1-4 call up the monsters; the fifth press grabs the octopus where the pointer is, so it follows the
// pointer's sideways travel; the tap after the octopus vanished loses.
void Level4::clickHER(MouseEvent& e)
{
    if (SOST != 4) {
        SOST = SOST + 1;
        if (SOST == 6) {
            DEL_LIS();
            sprite().gotoAndStop(kBigMonsterLaughs);
            Zvuki::PLAY_PROMO(promo::s04_smehgnorp);
            otchet = kBigMonster;
            return;
        }
        hintStep(SOST);
        if (SOST != 1) {
            sprite()("magic").gotoAndPlay(kOctopusMagicPuffs);
            Zvuki::PLAY_PROMO(promo::s04_magic);
        }
        otchet = kMagicPuff;
        return;
    }
    SOST = 5;
    arm(SCENE);
    _startX = osminog().x;
    _snos = e.stageX - osminog().x;
}

// The octopus follows the pointer along x only; past 200 pixels from home it is flung to that side, with
// the finger still down.
void Level4::moving(MouseEvent& e)
{
    auto& octopus = osminog();
    octopus.x = e.stageX - _snos;
    if (octopus.x > _startX + 200) {
        NAPR = 1;
    } else if (octopus.x < _startX - 200) {
        NAPR = -1;
    } else {
        return;
    }
    DEL_LIS();
    otchet = kFling;
    hintStep(5);
}

// Let go near home the octopus vanishes by magic (the losing way); anywhere short of a fling it snaps back
// and can be grabbed again.
void Level4::upping(MouseEvent&)
{
    disarm(SCENE);
    auto& octopus = osminog();
    const bool atHome = octopus.x > _startX - 10 && octopus.x < _startX + 10;
    octopus.x = _startX;
    if (atHome) {
        sprite()("magic").gotoAndPlay(kOctopusMagicPuffs);
        Zvuki::PLAY_PROMO(promo::s04_magic);
        SOST = 5;
        otchet = kMagicPuff;
        closeHints();
    } else {
        SOST = 4;
    }
}

void Level4::click2(MouseEvent&)
{
    disarm("z_her", &Level4::click2);
    sprite().gotoAndStop(kMonstersSpinAway);
    Zvuki::STOP_GAME_DOP_CH();
    Zvuki::PLAY_PROMO(promo::s04_mon5_1);
    otchet = kMonstersSpin;
    closeHints();
}

AllLevels::Checkpoints Level4::checkpoints()
{
    return {
        // Taps 1-4 call up monster SOST, shown on the scene's frame SOST + 1; after the octopus vanished
        // (SOST 5) the scene shows frame SOST + 2.
        {kMagicPuff + 10, [this] {
             if (SOST <= 4) {
                 sprite().gotoAndStop(SOST + 1);
                 Zvuki::PLAY_PROMO(promo::s04_mon1 - 1 + SOST);
                 if (SOST == 1) Zvuki::CHANGE_FON_MUSIC(music::s04_fon2);
             } else {
                 osminog().visible = false;
                 sprite().gotoAndStop(SOST + 2);
                 Zvuki::CHANGE_FON_MUSIC(music::s04_fon1);
             }
         }},
        restAt(kMagicPuff + 11),
        {kBigMonster + 80, [this] { endWith(AllEvents::LOOSE); }},
        {kMonstersSpin + 120, [this] { endWith(AllEvents::WIN); }},
    };
}

void Level4::render1(platform::Event& e)
{
    AllLevels::render1(e);
    if (otchet < kFling) return;
    auto& octopus = osminog();
    octopus.x = octopus.x + _velocity * NAPR;
    if (octopus.x > 1200 || octopus.x < -600) {
        otchet = 0;
        Zvuki::CHANGE_FON_MUSIC(music::s04_fon1);
        Zvuki::GAME_DOP_CH(loop::s04_mon5);
        arm("z_her", &Level4::click2);
    }
}

GNORP_STOP_SYMBOLS({
    {"lvl4", platform::StopFrames::every()},
    {"duck_all_160", {1}},
    {"oblachko_magia2_177", {1}},
    {"hint_all4_178", platform::StopFrames::every()},
    {"monst_final_spiral_198", {76}},
    {"monst5_smeh_201", {50}},
});

GNORP_LEVEL_CLASS(Level4, 4);
