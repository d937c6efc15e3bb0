#pragma once
// The base of the four mini-games: the start panel, the start and replay sequences with the replay fade, the
// three result panels, the payout of a round into the currency and the game's earnings, the difficulty steps,
// the close buttons and the advertisement calls around a round. A game supplies its clip and its rules: its
// constructor builds the clip (buildClip) and calls VYBOR_AND_START, it overrides the four round hooks, keeps
// the round's earnings in GNORPARS and ends every round with one FINISH_MINIGAME.
//
// Everything upward is an AllEvents event dispatched on the game object: CLOSE_MINIGAME (a close button),
// CHANGE_GNORPARS (a payout raised the total) and SAVE_GNORPARES (the payout is booked; save it).
//
// A game class holds what is its own: fields, its listener table (every listener it ever adds, by step), its
// checkpoint tables and its stop symbols. It arms the steps of its table as its rounds go (arm, disarm); DEL_LIS
// and the teardown disarm the whole table, so no list of removals is written twice. Clips are reached by name
// at the moment of use, never kept.
#include "core/Checkpoints.h"
#include "core/ListenerTable.h"
#include "platform/Platform.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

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

    // One row of a game's listener table: a path of instance names from the game clip ("mg.z_her"; nullptr for
    // the game clip itself), the event, the game's handler and the step that arms it.
    using Listener = ListenerRow<AllMini>;
    using Listeners = std::vector<Listener>;
    // The game's table, read once by buildClip. Rows are added in table order, and listeners of one event on
    // one object run in the order they were added: keep a step's rows in the order the game wires them.
    virtual Listeners listeners() { return {}; }

    // Constructor step of every game: _sprite = a new clip of the symbol on container, playing its opening from
    // frame 2; the game's listener table is read.
    void buildClip(platform::DisplayObjectContainer* container, std::string_view symbol);
    // Adds the rows of one step of the game's table (adding a row already added changes nothing), or removes
    // them (removing a row not added changes nothing).
    void arm(int step);
    void disarm(int step);
    // Removes every row of the game's table: a round's end, and the teardown before cleanUpBeforeRemoving.
    void DEL_LIS();
    // The opening: music and third channel silent, the difficulty from the game's level, the close button and
    // the start panel live.
    void VYBOR_AND_START(int n);

    // Round hooks, empty here.
    virtual void TRY_AGAIN_MINIGAME() {}
    virtual void RESET_RESULTS() {}
    virtual void REAL_START_MINIGAME() {}
    // The game's own teardown, after every listener of the base and of the game's table is gone; destroy then
    // silences the loop channel and takes the clip off the display list.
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
    void beginRound(void (AllMini::*roundHook)(), const char* traceLine);
    void clickClose(platform::MouseEvent& e);
    void DEL_OBJIE_LISTENERS();
    void renderFignia(platform::Event& e);
    void ADD_FIG_LISTENERS();
    void TEST_ADS_ALLOWED();
    void START_ADS();
    void CHANGE_OPENED_LEVEL_STATUS();
    void clickRestart(platform::MouseEvent& e);

    platform::MovieClip& menu() const { return mg().clip("mgmenu"); }
    // What the base listens to on the game clip: the close button while the game is open, the start panel's
    // pair until a round starts, the pair of each result panel once it answers, and the frame handlers of the
    // start and replay sequences and of the button wait.
    static const ListenerRow<AllMini> kBase[11];
    Listeners listeners_;
    // The start sequence from 0 and the replay sequence from 500, named by the value before the frame's step.
    const CheckpointTable sequence_;
    // Total and earnings texts of a result panel.
    static void showEarned(platform::MovieClip& panel, const std::string& text);
    void pay(platform::MovieClip& panel);
};
