// The interface clips whose frame scripts only stop them, one row a symbol.
#include "platform/MovieClip.h"

GNORP_STOP_SYMBOLS({
    // The intermission clip after the win at position 40.
    {"between_complete", {30}},
    // The intermission clip after a fail.
    {"between_fail", {30}},
    // The intermission clip after a win at positions 1-39: rests on frame 30; frames 31-43 bring in the gate
    // panel and rest on 43.
    {"between_win", {30, 43}},
    // The intermission clip after a win at the extra positions 41 and 42.
    {"between_win_extra", {30}},
    // The level select's page arrow: frame 2 marks the side with no further page.
    {"btn_arrow_1134", {1, 2}},
    // A second scores icon; only frame 1 is ever seen.
    {"btn_main_scores_icon2_1137", {1, 2}},
    // A scores icon; only frame 1 is ever seen.
    {"btn_main_scores_icon_8", {1, 2}},
    // The advertisement start button; no screen moves it.
    {"btn_start_ads_m_1159", platform::StopFrames::every()},
    // The overlay's hint button: 1 with a small stock, 2 with none, 3 with an unlimited stock.
    {"but_hint_1096", platform::StopFrames::every()},
    // The credits panel: set playing from a frame in between, it runs on to frame 15.
    {"credits_main_1118", {1, 15}},
    // A second crown icon; only frame 1 is ever seen.
    {"crown_gp2_1163", {1, 2}},
    // A crown icon; only frame 1 is ever seen.
    {"crown_gp_12", {1, 2}},
    // A social network logo.
    {"facebook_41", {1}},
    // Laid over a screen that is being left: plays its ten frames once and holds the last, closed one.
    {"fade_in", {10}},
    // Laid over a screen that has just opened: plays its ten frames once and holds the last, open one.
    {"fade_out", {10}},
    // The get-the-app button; no screen moves it.
    {"get_btn_gp_appst_1111", {1, 2}},
    // The invite button; no screen moves it.
    {"invite_btn_45", {1, 2}},
    // The small language indicator, one frame per interface language.
    {"lang_small_indicate_1105", platform::StopFrames::every()},
    // The language table, one frame per interface language.
    {"lang_table_1127", platform::StopFrames::every()},
    // The languages panel: set playing from a frame in between, it runs on to frame 15.
    {"languages_main_1126", {1, 15}},
    // The level-select page clip: frame 10(k - 1) + n shows page k with its first n positions open, 10(k - 1) + 9
    // shows page k behind its currency gate. Frame 49, the closed last page, is reached only by a goto.
    {"levels1", platform::StopFrames::range(1, 48)},
    // The store badge inside the intermission's cross-promotion button.
    {"market_button_27", {1, 2}},
    // The intermission's button panel after a win below position 40, a fail, or positions 41 and 42.
    {"menu_betw_m2_66", {1, 2}},
    // The intermission's button panel after the win at position 40 (frame 2).
    {"menu_betw_m_compl_2", {1, 2}},
    // The main screen clip; the menu always shows frame 1.
    {"menu_main", platform::StopFrames::every()},
    // The level-select screen clip; the menu always shows frame 2.
    {"menu_selectlevel", platform::StopFrames::every()},
    // The dialog's message panel, one message a frame (6: clear data, 7: new game).
    {"nag_all_bet_1274", platform::StopFrames::every()},
    // The progress-reset dialog: played from frame 2 it rests open on frame 16; played from 17 it closes and
    // rests on 26.
    {"nag_screen", {16, 26}},
    // A frame template; no screen moves it.
    {"ramka_template_33", platform::StopFrames::every()},
    // Social network logos; no screen moves them.
    {"social_logos_39", platform::StopFrames::every()},
    // The share panel; no screen moves it.
    {"social_share_all_38", platform::StopFrames::every()},
    // The sound switch: frame 1 while the sound is on, frame 2 while it is off.
    {"sound_1093", {1, 2}},
    // The main screen's start button: frame 1 before any position but the first is open, frame 2 after.
    {"start_but_mm_1106", {1, 2}},
    // A second submit button; no screen moves it.
    {"submit_btn22_1162", platform::StopFrames::every()},
    // A submit button; no screen moves it.
    {"submit_btn_10", platform::StopFrames::every()},
    // A social network logo.
    {"twitter_43", {1}},
    // A second view button; no screen moves it.
    {"view_btn2_1268", platform::StopFrames::every()},
    // A view button; no screen moves it.
    {"view_btn_1138", platform::StopFrames::every()},
});
