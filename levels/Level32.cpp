#include "levels/Level32.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level32::Level32(platform::DisplayObjectContainer* container)
    : _ar1{2, 18, 35, 52, 69, 87}
    , _ar2{0, 1, 0, 1, 0, 1}
{
    buildScene(container, "lvl32");
    arm("z_homa");
}

AllLevels::Zones Level32::zones()
{
    return {
        {"z_homa", &Level32::click1},
        {"z_gnorp", &Level32::click1},
        {"z_gnorp", &Level32::clickWin},
    };
}

platform::MovieClip& Level32::action() const
{
    return sprite()("action");
}

// No counter test here: the tapped zone is disarmed at once and the next one is armed only when the step
// has ended, so no tap can reach this mid-step.
void Level32::click1(MouseEvent& e)
{
    if (SOST == 4) {
        DEL_LIS();
        closeHints();
    } else {
        if (SOST == 1) {
            hintStep(0);
        } else {
            hintStep(1);
        }
        auto* zone = dynamic_cast<platform::DisplayObject*>(e.currentTarget);
        if (!zone) throw platform::NullReferenceError("null reference: currentTarget");
        disarm(zone->name, &Level32::click1);
    }
    action().gotoAndStop(_ar1[SOST]);
    Zvuki::PLAY_PROMO(promo::s32_eat1 + _ar2[SOST]);
    otchet = 100;
}

void Level32::clickWin(MouseEvent&)
{
    startClosing(1000);
    action().gotoAndStop(87);
    Zvuki::PLAY_PROMO(promo::s32_eat2);
}

AllLevels::Checkpoints Level32::checkpoints()
{
    return {
        {115, [this] { action().gotoAndPlay(_ar1[SOST] + 1); }},
        {180, [this] {
             SOST += 1;
             action().gotoAndStop(17 * SOST);
             if (SOST > 4) {
                 Zvuki::PLAY_PROMO(promo::s32_homasmeh);
                 otchet = 500;
             } else {
                 otchet = 0;
             }
             if (SOST == 1 || SOST == 3) {
                 arm("z_gnorp", &Level32::click1);
             } else if (SOST == 2) {
                 arm("z_homa");
             } else if (SOST == 4) {
                 arm("z_homa");
                 arm("z_gnorp", &Level32::clickWin);
             }
         }},
        {550, [this] { action().gotoAndStop(86); }},
        {600, [this] { endWith(AllEvents::LOOSE); }},
        {1015, [this] { action().gotoAndPlay(88); }},
        {1080, [this] {
             action().gotoAndStop(103);
             Zvuki::PLAY_PROMO(promo::s32_gnorpsmeh);
         }},
        {1130, [this] { action().gotoAndStop(104); }},
        {1180, [this] {
             sprite().gotoAndPlay(2);
             Zvuki::PLAY_PROMO(promo::s32_tatata);
         }},
        {1330, [this] { endWith(AllEvents::WIN); }},
    };
}

GNORP_STOP_SYMBOLS({
    {"lvl32", {1, 58}},
    {"action_all_828", {1, 2, 16, 17, 18, 33, 34, 35, 50, 51, 52, 67, 68, 69, 84, 85, 86, 87, 102, 103, 104}},
    {"chip_smeh_mm_835", {50}},
    {"homa_strah_838", {1}},
    {"gnorp_smeh_mm_839", {50}},
    {"hint_all32_842", platform::StopFrames::every()},
});

GNORP_LEVEL_CLASS(Level32, 32);
