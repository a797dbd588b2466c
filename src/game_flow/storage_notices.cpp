/*
 * Turns trouble with the preferences file into a message on a board made at start-up. Initialize
 * checks once for a recovery and subscribes to failed writes; either one starts its own Tell
 * routine, which waits for a level before it shows the text.
 */
#include "game_flow/storage_notices.h"

#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/preferences/preferences.h"
#include "game_flow/states/game_loop_state.h"
#include "services/hints/ui_hint_service.h"
#include "utility/localization/localized_frase.h"

namespace korvath {

void StorageNotices::Initialize() {
    const Handle<SceneObject> board = Instantiate("storage_notice");
    // Levels are entered by loading scenes, which would otherwise take the board away.
    board->SetSurvivesSceneLoad(true);
    _board = board->Get<UIHintService>();

    const Preferences& preferences = Preferences::Current();
    if (!preferences.RecoveryNotice().empty()) {
        StartUnhosted(Tell("storage.damaged"));
    }
    preferences.OnWriteFailed().Add(this, [this](const WriteFailure& failure) {
        // The first true flag decides, from left to right: a failure that is both read-only and
        // full is told as read-only.
        StartUnhosted(Tell(failure.mustRestart     ? "storage.restart"
                           : failure.lostToAnother ? "storage.in_use"
                           : failure.readOnly      ? "storage.read_only"
                           : failure.full          ? "storage.disk_full"
                                                   : "storage.write_failed"));
    });
}

// The key is taken by value, because the routine reads it long after the caller's string has gone.
Routine StorageNotices::Tell(std::string phraseKey) {
    co_await Until([this] { return _stateMachine.IsIn<GameLoopState>(); });
    co_await Seconds(1.0f);
    if (_board) {
        // Centred across, at 0.6 of the height: a screen of 1000 by 2000 gives (500, 1200).
        _board->Show(Vec3(Engine::Get<Screen>().Size() * Vec2(0.5f, ScreenHeight), 0.0f),
                     FraseRef{phraseKey}.Get()->Value());
    }
}

} // namespace korvath
