#include "engine/content/content_library.h"
#include "support/engine/engine_test.h"

namespace korvath {

using ShippedContentTest = EngineTest;

TEST_F(ShippedContentTest, EveryAssetLoadsAndEveryTemplateAndSceneBuilds) {
    for (const std::string& error : ContentLibrary::Current().CheckAll()) {
        ADD_FAILURE() << error;
    }
}

} // namespace korvath
