/*
 * Describes the fields of the game load settings by name, so that reflection can reach them.
 */
#include "ui/contracts/game_flow_contracts.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(GameLoadSettings) {
    type.Field("preloaderScene", &Self::preloaderScene)
        .Field("gameScene", &Self::gameScene)
        .Field("enableTest", &Self::enableTest)
        .Field("testScene", &Self::testScene);
}

} // namespace korvath
