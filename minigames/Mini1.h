#pragma once
// The hammer game: twelve holes, a hammer over each. A figure rises from one hole at a time and can be struck
// for a time that shrinks with the difficulty; every round has ten appearances and pays the hits times the
// difficulty as a score round.
#include "minigames/AllMini.h"

#include <array>

class Mini1 : public AllMini {
public:
    explicit Mini1(platform::DisplayObjectContainer* container);

    // Frames a figure can be hit, and currency per hit, by difficulty (index 0 unused).
    static constexpr std::array<int, 5> _arrTime{0, 30, 25, 22, 18};
    static constexpr std::array<int, 5> _arrGnorpars{0, 1, 2, 3, 4};

protected:
    void TRY_AGAIN_MINIGAME() override;
    void RESET_RESULTS() override;
    void REAL_START_MINIGAME() override;
    void cleanUpBeforeRemoving() override;

private:
    Listeners listeners() override;
    // A round's appearances, for the hit time T of the difficulty the round starts with.
    CheckpointTable appearances();
    // The counter's first wait, the round's rows and its frame handler: the first round and every replay.
    void startRound();

    void render1(platform::Event& e);
    void KONEC_POKAZA();
    void clicking(platform::MouseEvent& e);
    void UDAR_MOLOTKOM(int n);
    // A wait of -10 to 9 before the next count of 50 raises a figure.
    static int nextWait(int from);

    // Hole k (1 to 12), tr1-tr12, and the hammer over it, mol1-mol12.
    platform::MovieClip& hole(int k) const;
    platform::MovieClip& hammer(int k) const;

    CheckpointTable round_;
    // The hammer's cool-down: its end re-opens a figure whose hit window a miss has just closed.
    const SideCounter coolDown_{&udar_int, 120, [this] { _moznoBit = true; }};
    int udar_int = 0;
    int nomer_hom = 0;
    int num_shows = 0;
    bool _moznoBit = false;
    int popal = 0;
};
