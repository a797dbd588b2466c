#pragma once

#include <string_view>

namespace korvath {

class EngineTest;
class LanguageController;

/// Looks at whatever the interface is showing at 4:3, 16:9 and 20:9, in English and in Chinese. It
/// fails the test for a text that does not fit, a phrase's key on show, a control that is off the
/// screen or overlaps another, and anything that cannot be drawn.
///
/// When the environment variable KORVATH_SHOTS names a folder, it also writes each view there as
/// "<name>_<width>x<height>_<language>.png", and all six on one sheet as "<name>.png".
void InspectWindows(EngineTest& test, LanguageController& languages, std::string_view name);

} // namespace korvath
