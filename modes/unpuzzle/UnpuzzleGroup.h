#pragma once
// Stand-in for the unpuzzle mode's group: registers itself and logs each call; it reads no grid file.
#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"

namespace Zarvo::Unpuzzle {

class UnpuzzleGroup : public _BaseBehaviour, public IGroup {
public:
    engine::Handle<UnpuzzleCarsController> carsController;

    void LocateGroup() override;
    // Builds unpuzzle level `level` ("levels_unpuzzle/{0}_lvlData").
    void SpawnLevel(int level);
};

} // namespace Zarvo::Unpuzzle
