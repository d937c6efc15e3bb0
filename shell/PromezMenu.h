#pragma once
// The intermission: the panel over a level that has just been won or lost, with the score line, the jingle
// and the ways on (next, restart, menu; after position 40 a new game, cross-promotion and rating; after 41
// and 42 rating). At the currency gates after positions 8, 16, 24 and 32 its next button turns the panel
// into the gate panel, which offers the menu and the mini-games. Created once, at the first level end, on
// the second layer, and rebuilt in place at every later one; it reports by dispatching game events on itself.
#include "platform/Platform.h"

#include <memory>

class PromezMenu : public platform::EventDispatcher {
public:
    PromezMenu(std::shared_ptr<platform::DisplayObjectContainer> parent, bool win);
    ~PromezMenu() override;

    void vosstanovleniePROMEZ(bool win);
    void LEVEL_SCORE();
    bool VIS() const { return _VIS; }
    void DEL_LISTENEEEERRS();
    void destroy();

    void clickNext(platform::MouseEvent& e);
    void clickRestart(platform::MouseEvent& e);
    void clickMain(platform::MouseEvent& e);
    void clickSTARTNEWGAME(platform::MouseEvent& e);
    void clickMINIGAMES(platform::MouseEvent& e);
    void crossPromo(platform::MouseEvent& e);
    void clickRating(platform::MouseEvent& e);

    std::shared_ptr<platform::DisplayObjectContainer> _parent;
    std::shared_ptr<platform::MovieClip> table;   // null after a teardown
    bool _WIN = false;
    bool _VIS = false;
    bool _last = false;
    bool _superLevels = false;
    bool GNORPARS_MENU = false;

private:
    platform::MovieClip& fly() const;
    platform::MovieClip& unlock() const;
    // The price of the gate after position p, or 0 when p is not a gate position.
    static int gatePrice(int p);
};
