#pragma once
// The one place the game makes sound, by number (each named in core/Sounds.h): one-shot effects and
// interface sounds, and three kept channels (music, ambient loop, third) under one shared transform. Every
// call is written to the trace as {"snd": OPERATION, "n": number, "cls": class started}.
#include "core/Sounds.h"
#include "platform/Platform.h"

#include <memory>
#include <optional>
#include <string>

class Zvuki {
public:
    Zvuki() = delete;

    static std::shared_ptr<platform::SoundChannel> soundCh;    // music
    static platform::SoundTransform _MELTF;                    // shared by the three kept channels
    static std::shared_ptr<platform::SoundChannel> soundCh2;   // ambient loop
    static std::shared_ptr<platform::SoundChannel> soundCh3;   // third channel
    static int nomer;                                          // the music last asked for; -3 at start

    static void PLAY_PROMO(int n);
    static void PLAY(int n);
    static void MUSIC_FUNCTION(int n);
    // Levels pass frame counts and other computed values; the fraction is dropped, NaN reads as 0.
    static void CHANGE_FON_MUSIC(double x);
    static void GAME_MUSIC();
    static void STOP_MUSIC();
    static void GAME_DOP_CH(int n);
    static void STOP_GAME_DOP_CH();
    static void DOP_CH_3(int n);
    static void STOP_3();
    static void CHANGE_SOUND();
    static void STOP_M();

    // ---- the number tables, for tools and tests ------------------------------------------------------
    enum class Table { PlayPromo, Play, Music, DopCh, DopCh3 };
    // The class a number names in a table; for the two random entries of PLAY_PROMO, `pick` (0-2) chooses
    // among the three. Empty when the number has no entry.
    static std::optional<std::string> soundClass(Table table, int n, int pick = 0);
    // True for the PLAY_PROMO numbers that draw one of three classes.
    static bool isRandomEntry(int n);

    // ---- not game rules: tests and repeated runs -----------------------------------------------------
    // Idle channels, volume 1, nomer -3.
    static void resetDefaults();
};
