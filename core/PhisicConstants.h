#pragma once
// The one holder of the game's global state and compiled-in configuration. Static fields and functions
// only; every subsystem reads and writes the fields directly on the event thread.
#include "platform/Platform.h"
#include "platform/TraceObject.h"

#include <array>
#include <string>
#include <vector>

class PhisicConstants {
public:
    PhisicConstants() = delete;

    // ---- table sizes --------------------------------------------------------------------------------
    static constexpr int POSITION_COUNT = 42;   // play positions: entries of HI_SCORES and LEVEL_ARRAY
    static constexpr int KEY_COUNT = 10;        // hidden keys: entries of KEYS_ARRAY
    static constexpr int MINIGAME_COUNT = 4;    // entries of M_ARRAY_SCORE and M_ARRAY_LEVEL

    // ---- progress and scores ----------------------------------------------------------------------
    static int OPENED_LEVELS;            // highest open chain position, 1-40
    static int CURRENT_LEVEL;            // position being played, 1-42; 0 until one is chosen this run
    static std::vector<int> HI_SCORES;   // 42 entries, index = position - 1; 0 = never won
    static int SUM_SCORES;
    static bool FIRST_SCORE;
    static int LEVEL_TIME;               // frames, up to 6000
    static int LEVEL_CLICKS;
    static int LEVEL_SCORE;

    // ---- hints --------------------------------------------------------------------------------------
    static int HINTS_INT;                // hint stock; 100 or more is unlimited
    static bool HINTS_BOO;               // hint lock

    // ---- keys ---------------------------------------------------------------------------------------
    static std::vector<int> KEYS_ARRAY;  // 10 entries, 1 = found
    static int KEYS_SUMMA;

    // ---- currency and mini-games ------------------------------------------------------------------
    static int GNORPARS;
    static std::vector<int> M_ARRAY_SCORE;   // 4 entries: earnings per mini-game
    static std::vector<int> M_ARRAY_LEVEL;   // 4 entries: difficulty step 0-3 per mini-game
    static int _opened_L;                    // gate count 0-4

    // ---- flags --------------------------------------------------------------------------------------
    static bool SOUND;
    static bool ADS_CHEREDOVANIE;
    static bool GOTOMAIN;
    static bool ZVUK_KLIKA;

    // ---- sibling apps and interface language ----------------------------------------------------------
    static bool HAS_CROSS;
    static bool BOO_CROSS;
    static int LANGUAGE_GAME;            // index into LANG_ARR

    // ---- timing -------------------------------------------------------------------------------------
    static constexpr int FADES_TIME = 10;

    // ---- kept only for the save array ---------------------------------------------------------------
    static bool ADS_ALLOWED;
    static int SOST_AJAST;
    static bool GOOGLE_START_GAME_POKAZ;
    static platform::Value::Array AR_FRIENDS;

    // ---- configuration tables ------------------------------------------------------------------------
    static const std::array<int, POSITION_COUNT> LEVEL_ARRAY;        // position - 1 -> level class number
    static const std::array<int, 42> MUSIC_ARRAY;        // level class number - 1 -> music number
    static const std::array<int, 5> OPEN_LEVELS_COST;
    static const std::array<std::string, 16> LANG_ARR;

    // ---- progress, score, key and language rules -------------------------------------------------------
    static void CALCULATE_LEVEL_SCORE();
    static void CHANGE_SUM_AFTER_LEVEL();
    // The loaders read entries of the save array (or the first-run array) from index n on; a Boolean entry
    // reads as 0 or 1, a fractional one is truncated.
    static void CHANGE_ALL_LEVEL_SCORES(const platform::Value::Array& a, int n);
    static void RESET_HI_SCORES();
    static void RESET_GNORPARS();
    static void TAKE_KEY(int k);
    static void CHANGE_KEY_PRESTART(const platform::Value::Array& a, int n);
    static void PRESTART_GNORPARS_MINIGAMES(const platform::Value::Array& a, int n);
    static void LANG_PRESTART(const std::string& c);
    static void СHANGE_LANG(platform::MovieClip& clip);   // first letter: Cyrillic Es (U+0421)
    // A missing clip raises the platform's null-reference error.
    static void СHANGE_LANG(const std::shared_ptr<platform::MovieClip>& clip);

    // ---- store links and the sibling-app probe --------------------------------------------------------
    static void moreGames_fun();
    static void MAIN_QVXR();
    static void MAIN_QVXK();
    static void CROSSPROMO_LINK();
    static bool DOWNLOAD_SECOND();

    // ---- not game rules: tests and repeated runs -----------------------------------------------------
    // Every field back to its start-up default.
    static void resetDefaults();
    // Every field that play can change, by its name, for the runner's state line (the constant tables stay out).
    static platform::TraceObject snapshot();
};
