// The interface captions: each shows one text in the sixteen interface languages, one language a frame (in
// the order of LANG_ARR), and a spare seventeenth frame. A caption moves itself to the language in use as soon
// as a timeline places it, so every screen built after start-up shows the chosen language; the language never
// changes while the game runs, so a caption keeps its frame for as long as it lives.
#include "shell/Captions.h"

#include "core/PhisicConstants.h"
#include "platform/MovieClip.h"

namespace {

class LanguageCaption : public platform::MovieClip {
public:
    LanguageCaption()
    {
        addFrameScript({{0, [this] { frame1(); }},   {1, [this] { stop(); }},  {2, [this] { stop(); }},
                        {3, [this] { stop(); }},     {4, [this] { stop(); }},  {5, [this] { stop(); }},
                        {6, [this] { stop(); }},     {7, [this] { stop(); }},  {8, [this] { stop(); }},
                        {9, [this] { stop(); }},     {10, [this] { stop(); }}, {11, [this] { stop(); }},
                        {12, [this] { stop(); }},    {13, [this] { stop(); }}, {14, [this] { stop(); }},
                        {15, [this] { stop(); }},    {16, [this] { stop(); }}});
    }

private:
    // For language 0 the target is frame 1 itself: the goto changes nothing and this script does not run again.
    void frame1()
    {
        PhisicConstants::СHANGE_LANG(*this);
        stop();
    }
};

} // namespace

bool registerLanguageCaptions(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        platform::SymbolClasses::add(name, [] { return std::make_shared<LanguageCaption>(); });
    }
    return true;
}

// The yellow no button carries the language switch on frame 1 only; its other frames are the library's.
class btn_main_no_yellow_47 : public platform::MovieClip {
public:
    btn_main_no_yellow_47() { addFrameScript({{0, [this] { frame1(); }}}); }

private:
    void frame1()
    {
        PhisicConstants::СHANGE_LANG(*this);
        stop();
    }
};
GNORP_SYMBOL_CLASS(btn_main_no_yellow_47);

// Every caption of the interface, one row a symbol.
[[maybe_unused]] static const bool captionsRegistered = registerLanguageCaptions({
             "btn_gnorpcinema_watch_1160",
             "btn_main_back_1078",
             "btn_main_cred2_1117",
             "btn_main_more2_txt_1136",
             "btn_main_more_1104",
             "btn_main_next_3",
             "btn_main_no_1276",
             "btn_main_no_yellowtxt_48",
             "btn_main_reset_txt_1133",
             "btn_main_restart2_36",
             "btn_main_restart_6",
             "btn_main_select_1103",
             "btn_main_select_4",
             "btn_main_startnew2_5",
             "btn_main_try_1278",
             "btn_main_yes2_1279",
             "btn_main_yes_1277",
             "btn_new_cinema_txt2_59",
             "btn_new_cinema_txt_1145",
             "btn_new_gnorpars_txt_1147",
             "btn_new_hdgnorp_txt_1114",
             "btn_new_mg_txt_61",
             "collected_txt_64",
             "find_medals_text2_1154",
             "find_medals_text_1150",
             "game_complete_text_7",
             "game_hint_txt_1100",
             "game_hints_txt_1097",
             "game_lvl_txt2_1089",
             "game_lvl_txt_1092",
             "get_game_text_1153",
             "getmore_txt_63",
             "invite_text2_46",
             "invite_text_50",
             "level_complete_text_56",
             "level_failed_text_37",
             "level_locked_text_62",
             "logo_main_2_1116",
             "nag_txt_01_1281",
             "nag_txt_02_1282",
             "nag_txt_03_1285",
             "nag_txt_04_1286",
             "nag_txt_05_51",
             "nag_txt_06_1287",
             "nag_txt_07_1288",
             "playgame_txt2_1110",
             "playgame_txt_1109",
             "promo_text_1_32",
             "qvxk_name_text_1115",
             "qvxr_name_text_28",
             "scores_error_15",
             "scores_submit_11",
             "share_text_49",
             "totalscore_text_16",
             "tutorial_txt_1084",
             "txt_extralevel_1143",
             "txt_secretlevel_1142",
             "videoads_text_1164",
             "viewscores_text_1139",
});
