#pragma once
// The mini-games screen: the menu clip with a button per game, the back button and the currency total. A game
// button constructs that game on the same layer; the screen relays the game's payouts to the shell (the total
// on screen and SAVING_FUNCTION) and destroys the game on the 10th frame after it was closed. The back button
// fades the screen out and reports END_MINIGAME, on which the shell calls DESTROY.
#include "core/Checkpoints.h"
#include "core/ListenerTable.h"
#include "platform/Platform.h"

#include <memory>

class AllMini;

class MiniGames : public platform::MovieClip {
public:
    explicit MiniGames(platform::DisplayObjectContainer* container);
    ~MiniGames() override;

    // The game's CLOSE_MINIGAME: the game runs its closing animation and is destroyed on the 10th frame.
    void closeMiniGame(platform::Event& e);
    // The back button.
    void returnMain(platform::MouseEvent& e);
    // Teardown, also with a game still open; the shell calls it after END_MINIGAME.
    void DESTROY();

    // The open game, for tools and tests; null while none is open.
    AllMini* openGame() const { return _MINI.get(); }

private:
    void render1(platform::Event& e);
    void ADD_LISTENERS();
    void click1(platform::MouseEvent& e);
    void CLICK_START_MINIGAME(int n);
    void changeGnorpars(platform::Event& e);
    void saveGNORPARS(platform::Event& e);
    void DEL_LISTENERS();

    // What the screen listens to on its clip (its buttons and its frame handler), and on the open game: its close report until the close, and its
    // payout reports (CHANGE_GNORPARS, SAVE_GNORPARES) for as long as the game object lives, its closing
    // animation included, so a payout booked after the close tap is saved too.
    static const ListenerRow<MiniGames> kScreen[6];
    static const ListenerRow<MiniGames> kGame[3];

    void dropGame();
    void showTotal();
    platform::MovieClip& sprite() const { return platform::deref(_sprite, "_sprite"); }
    platform::DisplayObjectContainer& layer() const;

    std::shared_ptr<platform::MovieClip> _sprite;
    std::shared_ptr<platform::MovieClip> _fades;
    int otchet = 0;
    std::shared_ptr<AllMini> _MINI;
    // The frame handler's checkpoints, named by the value before the frame's step: the end of the opening, of
    // the leaving fade and of a closed game's closing animation.
    const CheckpointTable sequence_;
};
