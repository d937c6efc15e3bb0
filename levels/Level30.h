#pragma once
// Position 8: the man walks over, the folding screen is set up, the fan runs hard and the screen is tapped
// again for the win. Running the fan hard before the screen stands blows the man over (the fail).
#include "levels/AllLevels.h"

class Level30 : public AllLevels {
public:
    explicit Level30(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickHer(platform::MouseEvent& e);
    void clickShirma(platform::MouseEvent& e);
    void clickVentil(platform::MouseEvent& e);
};
