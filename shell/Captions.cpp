// The interface captions: each shows one text in the sixteen interface languages, one language a frame (in
// the order of LANG_ARR), and a spare seventeenth frame. A caption moves itself to the language in use as soon
// as a timeline places it, so every screen built after start-up shows the chosen language; the language never
// changes while the game runs, so a caption keeps its frame for as long as it lives.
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

// clang-format off
class btn_gnorpcinema_watch_1160 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_gnorpcinema_watch_1160);
class btn_main_back_1078 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_back_1078);
class btn_main_cred2_1117 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_cred2_1117);
class btn_main_more2_txt_1136 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_more2_txt_1136);
class btn_main_more_1104 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_more_1104);
class btn_main_next_3 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_next_3);
class btn_main_no_1276 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_no_1276);
class btn_main_no_yellowtxt_48 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_no_yellowtxt_48);
class btn_main_reset_txt_1133 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_reset_txt_1133);
class btn_main_restart2_36 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_restart2_36);
class btn_main_restart_6 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_restart_6);
class btn_main_select_1103 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_select_1103);
class btn_main_select_4 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_select_4);
class btn_main_startnew2_5 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_startnew2_5);
class btn_main_try_1278 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_try_1278);
class btn_main_yes2_1279 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_yes2_1279);
class btn_main_yes_1277 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_main_yes_1277);
class btn_new_cinema_txt2_59 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_new_cinema_txt2_59);
class btn_new_cinema_txt_1145 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_new_cinema_txt_1145);
class btn_new_gnorpars_txt_1147 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_new_gnorpars_txt_1147);
class btn_new_hdgnorp_txt_1114 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_new_hdgnorp_txt_1114);
class btn_new_mg_txt_61 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(btn_new_mg_txt_61);
class collected_txt_64 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(collected_txt_64);
class find_medals_text2_1154 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(find_medals_text2_1154);
class find_medals_text_1150 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(find_medals_text_1150);
class game_complete_text_7 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(game_complete_text_7);
class game_hint_txt_1100 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(game_hint_txt_1100);
class game_hints_txt_1097 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(game_hints_txt_1097);
class game_lvl_txt2_1089 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(game_lvl_txt2_1089);
class game_lvl_txt_1092 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(game_lvl_txt_1092);
class get_game_text_1153 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(get_game_text_1153);
class getmore_txt_63 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(getmore_txt_63);
class invite_text2_46 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(invite_text2_46);
class invite_text_50 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(invite_text_50);
class level_complete_text_56 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(level_complete_text_56);
class level_failed_text_37 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(level_failed_text_37);
class level_locked_text_62 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(level_locked_text_62);
class logo_main_2_1116 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(logo_main_2_1116);
class nag_txt_01_1281 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_01_1281);
class nag_txt_02_1282 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_02_1282);
class nag_txt_03_1285 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_03_1285);
class nag_txt_04_1286 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_04_1286);
class nag_txt_05_51 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_05_51);
class nag_txt_06_1287 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_06_1287);
class nag_txt_07_1288 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(nag_txt_07_1288);
class playgame_txt2_1110 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(playgame_txt2_1110);
class playgame_txt_1109 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(playgame_txt_1109);
class promo_text_1_32 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(promo_text_1_32);
class qvxk_name_text_1115 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(qvxk_name_text_1115);
class qvxr_name_text_28 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(qvxr_name_text_28);
class scores_error_15 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(scores_error_15);
class scores_submit_11 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(scores_submit_11);
class share_text_49 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(share_text_49);
class totalscore_text_16 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(totalscore_text_16);
class tutorial_txt_1084 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(tutorial_txt_1084);
class txt_extralevel_1143 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(txt_extralevel_1143);
class txt_secretlevel_1142 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(txt_secretlevel_1142);
class videoads_text_1164 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(videoads_text_1164);
class viewscores_text_1139 : public LanguageCaption {};
GNORP_SYMBOL_CLASS(viewscores_text_1139);
// clang-format on
