#pragma once
// The base of the four mini-games: the start panel, the start and replay sequences with the replay fade, the
// three result panels, the payout of a round into the currency and the game's earnings, the difficulty steps,
// the close buttons and the advertisement calls around a round. A game supplies its clip and its rules: its
// constructor builds the clip (buildClip) and calls VYBOR_AND_START, it overrides the four round hooks, keeps
// the round's earnings in GNORPARS and ends every round with one FINISH_MINIGAME.
//
// Everything upward is an AllEvents event dispatched on the game object: CLOSE_MINIGAME (a close button),
// CHANGE_GNORPARS (a payout raised the total) and SAVE_GNORPARES (the payout is booked; save it).
#include "core/ListenerTable.h"
#include "platform/Platform.h"

#include <cstddef>
#include <memory>
#include <string_view>

class AllMini : public platform::EventDispatcher {
public:
    AllMini();
    ~AllMini() override;

    // Teardown in any state; the screen calls it once before dropping the game.
    void destroy();

    // How a round ends (FINISH_MINIGAME).
    static constexpr int WON = 1;
    static constexpr int LOST = 2;
    static constexpr int SCORED = 3;

protected:
    std::shared_ptr<platform::MovieClip> _sprite;
    int otchet = 0;
    // 1 to 4 while the game is open; raised by a payout that reaches the next threshold.
    int DIFFICULTY = 0;
    // Start sequence 0-14, replay sequence 500-520.
    int i1 = 0;
    // Earned in the current round.
    int GNORPARS = 0;
    // 0 to 3: this game's entry of M_ARRAY_LEVEL and M_ARRAY_SCORE.
    int NUMBER_OF_MINIGAME = 0;
    // A score round's measure: above 4 is a good round.
    int NUMBER_FOR_ADS = 0;
    int fig_int = 0;
    int fig_sost = 0;

    // Constructor step of every game: _sprite = a new clip of the symbol on container, playing its opening from
    // frame 2.
    void buildClip(platform::DisplayObjectContainer* container, std::string_view symbol);
    // The opening: music and third channel silent, the difficulty from the game's level, the close button and
    // the start panel live.
    void VYBOR_AND_START(int n);

    // Round hooks, empty here.
    virtual void TRY_AGAIN_MINIGAME() {}
    virtual void RESET_RESULTS() {}
    virtual void REAL_START_MINIGAME() {}
    // The game's own teardown; destroy then silences the loop channel and takes the clip off the display list.
    virtual void cleanUpBeforeRemoving() {}

    void CHANGE_SCORE(int n);
    // The tutorial panel (tutor of the play field): shown (2) until the game has earned anything, hidden (1)
    // after.
    void showTutorial();
    // An index below n (n > 0), drawn uniformly from the one random source.
    static std::size_t randomIndex(std::size_t n);
    // k = WON, LOST or SCORED; any other kind shows nothing and pays nothing.
    void FINISH_MINIGAME(int k);

    platform::MovieClip& sprite() const { return platform::deref(_sprite, "_sprite"); }
    // The play field, mg of the game clip.
    platform::MovieClip& mg() const { return sprite().clip("mg"); }

private:
    // The game clip leaves its parent and _sprite becomes null (last step of every game's teardown).
    void removeClip();
    void ADD_DIF_LIS();
    void DEL_DIF_LIS();
    void clickStart(platform::MouseEvent& e);
    void renderStart(platform::Event& e);
    void clickClose(platform::MouseEvent& e);
    void DEL_OBJIE_LISTENERS();
    void renderFignia(platform::Event& e);
    void ADD_FIG_LISTENERS();
    void TEST_ADS_ALLOWED();
    void START_ADS();
    void CHANGE_OPENED_LEVEL_STATUS();
    void clickRestart(platform::MouseEvent& e);

    platform::MovieClip& menu() const { return mg().clip("mgmenu"); }
    // The buttons on the play field: the close button while the game is open, the start panel's pair until a
    // round starts, and the pair of each result panel once it answers.
    static const ListenerRow<AllMini> kButtons[9];
    // Total and earnings texts of a result panel.
    static void showEarned(platform::MovieClip& panel, const std::string& text);
    void pay(platform::MovieClip& panel);
};
