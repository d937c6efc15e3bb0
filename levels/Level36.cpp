#include "levels/Level36.h"

#include "core/AllEvents.h"
#include "core/Zvuki.h"
#include "levels/LevelRegistry.h"

using platform::MouseEvent;

Level36::Level36(platform::DisplayObjectContainer* container)
    : _arr{2, 16, 16, 16}
{
    channels.loop = true;
    buildScene(container, "lvl36");
    arm("z_gnorp");
    arm("z_ekran");
}

AllLevels::Zones Level36::zones()
{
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
        otchet = 100;
        sprite()("gnorp").gotoAndStop(3);
        Zvuki::PLAY_PROMO(promo::s36_smehshort);
        return;
    }
    disarm("z_gnorp");
    sprite()("gnorp")("mochilovo").gotoAndStop(22);
    Zvuki::PLAY_PROMO(promo::s36_mochilovo);
    otchet = 3500;
    closeHints();
}

void Level36::clickEkran(MouseEvent&)
{
    Zvuki::PLAY_PROMO(promo::s36_click);
    SOST = SOST + 1;
    sprite()("videofails")("fade_all").gotoAndPlay(_arr[SOST - 1]);
    switch (SOST) {
    case 1:
        Zvuki::GAME_DOP_CH(loop::s36_v1);
        otchet = 500;
        hintStep(0);
        break;
    case 2:
        otchet = 1000;
        hintStep(0);
        break;
    case 3:
        otchet = 1500;
        hintStep(1);
        arm("z_buddha");
        break;
    case 4:
        startClosing(2000);
        break;
    }
}

void Level36::clickBudda(MouseEvent&)
{
    DEL_LIS();
    sprite()("buddha").gotoAndPlay(2);
    Zvuki::PLAY_PROMO(promo::s36_buddha);
    otchet = 3000;
    Zvuki::STOP_MUSIC();
    hintStep(2);
}

AllLevels::Checkpoints Level36::checkpoints()
{
    auto gnorpRests = [this] {
        otchet = 0;
        sprite()("gnorp").gotoAndStop(1);
    };
    auto gnorpLaughs = [this] {
        sprite()("gnorp").gotoAndStop(3);
        Zvuki::PLAY_PROMO(promo::s36_smehlong);
    };
    auto fadeIn = [this] { sprite()("videofails")("fade_all").gotoAndPlay(2); };
    // The second and fourth videos silence the loop of the video before them and play their own sound.
    auto videoInsteadOfLoop = [this, fadeIn](int frame, int effect) {
        return [this, fadeIn, frame, effect] {
            Zvuki::STOP_GAME_DOP_CH();
            sprite()("videofails").gotoAndStop(frame);
            Zvuki::PLAY_PROMO(effect);
            fadeIn();
        };
    };
    return {
        {125, gnorpRests},
        {550, gnorpLaughs},
        {600, gnorpRests},
        {1010, videoInsteadOfLoop(2, promo::s36_v2)},
        {1070, gnorpLaughs},
        {1120, gnorpRests},
        {1510, [this, fadeIn] {
             sprite()("videofails").gotoAndStop(3);
             Zvuki::GAME_DOP_CH(loop::s36_v3);
             fadeIn();
         }},
        {1560, gnorpLaughs},
        {1610, gnorpRests},
        {2010, videoInsteadOfLoop(4, promo::s36_v4)},
        {2025, [this] { sprite()("gnorp").gotoAndStop(2); }},
        {2105, [this] { endWith(AllEvents::LOOSE); }},
        {3050, [this] { sprite()("gnorp")("mochilovo").gotoAndPlay(2); }},
        {3070, [this] {
             otchet = 0;
             SOST = 10;
             arm("z_gnorp");
         }},
        {3650, [this] {
             sprite()("gnorp").gotoAndStop(5);
             sprite()("gnorp")("mochilovo").gotoAndPlay(23);
         }},
        {3690, [this] {
             Zvuki::STOP_GAME_DOP_CH();
             sprite()("videofails").gotoAndStop(5);
             Zvuki::PLAY_PROMO(promo::s36_hersmeh);
         }},
        {3760, [this] { endWith(AllEvents::WIN); }},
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
