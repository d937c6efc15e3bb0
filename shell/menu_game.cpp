/*
 * Ten frame scripts funnel into one setter, which differs between them only by the frame number it
 * is given, and each then halts the clip.
 */
#include "shell/menu_game.h"

#include "shell/SilentAccessibility.h"

menu_game::menu_game()
{
    // Keys are zero-based: key 9 is the tenth frame and runs frame10, which passes 10.
    addFrameScript({{0, [this] { frame1(); }},
                    {1, [this] { frame2(); }},
                    {2, [this] { frame3(); }},
                    {3, [this] { frame4(); }},
                    {4, [this] { frame5(); }},
                    {5, [this] { frame6(); }},
                    {6, [this] { frame7(); }},
                    {7, [this] { frame8(); }},
                    {8, [this] { frame9(); }},
                    {9, [this] { frame10(); }}});
}

void menu_game::frame1() { setAccessibility(1); stop(); }
void menu_game::frame2() { setAccessibility(2); stop(); }
void menu_game::frame3() { setAccessibility(3); stop(); }
void menu_game::frame4() { setAccessibility(4); stop(); }
void menu_game::frame5() { setAccessibility(5); stop(); }
void menu_game::frame6() { setAccessibility(6); stop(); }
void menu_game::frame7() { setAccessibility(7); stop(); }
void menu_game::frame8() { setAccessibility(8); stop(); }
void menu_game::frame9() { setAccessibility(9); stop(); }
void menu_game::frame10() { setAccessibility(10); stop(); }

void menu_game::setAccessibility(int k)
{
    // Each frame needs its own k: coming from frame 1 to frame 2 finds 1 recorded and renews the
    // properties, while running frame 2 again finds 2 and keeps them.
    setSilentAccessibility(setAccDict, textField("medals"), k);
}

GNORP_SYMBOL_CLASS(menu_game);
