#pragma once
// The hammer game: twelve holes, a hammer over each. A figure rises from one hole at a time and can be struck
// for a time that shrinks with the difficulty; every round has ten appearances and pays the hits times the
// difficulty as a score round.
#include "minigames/AllMini.h"

#include <array>
#include <vector>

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
    void render1(platform::Event& e);
    void KONEC_POKAZA();
    void clicking(platform::MouseEvent& e);
    void UDAR_MOLOTKOM(int n);
    // A wait of -10 to 9 before the next count of 50 raises a figure.
    static int nextWait(int from);

    std::vector<platform::MovieClip*> _arrHom;   // holes tr1-tr12
    std::vector<platform::MovieClip*> _arrMol;   // hammers mol1-mol12
    int udar_int = 0;
    int nomer_hom = 0;
    int num_shows = 0;
    bool _moznoBit = false;
    int popal = 0;
};
