/*
 * Copies the heights and radii of three camera orbits from the config into the popup when it
 * opens, and back into the config and the player's camera when they are applied. Time stands still
 * from Enable to Disable.
 */
#include "ui/mediators/system/camera_settings_popup_view_mediator.h"

#include "presentation/cameras/camera_manager.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/system/camera_settings_popup.h"

namespace korvath {

void CameraSettingsPopupViewMediator::Initialize() {
    _viewModel = Attach<CameraSettingsPopupViewModel>(_factory);
    _viewModel->Back.AddListener(this, &CameraSettingsPopupViewMediator::Back);
    _escape = BackOnEscape(_navigator, _viewModel, _viewModel->Back);
    _viewModel->UpdateSettings.AddListener(this, &CameraSettingsPopupViewMediator::UpdateSettings);
}

void CameraSettingsPopupViewMediator::Enable() {
    CameraSettingsPopupViewModel& model = *_viewModel;
    model.Show.Execute();
    // Read from the config at each opening, so the popup starts from the values last stored.
    model.TopOrbitHeight.SetValue(_config.TopOrbit().height);
    model.TopOrbitRadius.SetValue(_config.TopOrbit().radius);
    model.MiddleOrbitHeight.SetValue(_config.MiddleOrbit().height);
    model.MiddleOrbitRadius.SetValue(_config.MiddleOrbit().radius);
    model.BottomOrbitHeight.SetValue(_config.BottomOrbit().height);
    model.BottomOrbitRadius.SetValue(_config.BottomOrbit().radius);
    _timeStop.Begin();
}

void CameraSettingsPopupViewMediator::UpdateSettings() {
    const CameraSettingsPopupViewModel& model = *_viewModel;
    _config.SetTopOrbit({model.TopOrbitHeight.Value(), model.TopOrbitRadius.Value()});
    _config.SetMiddleOrbit({model.MiddleOrbitHeight.Value(), model.MiddleOrbitRadius.Value()});
    _config.SetBottomOrbit({model.BottomOrbitHeight.Value(), model.BottomOrbitRadius.Value()});
    // Comes after all three orbits are stored, so that the camera is given the complete set.
    _cameras.PlayerCamera()->SetConfig(_config);
}

void CameraSettingsPopupViewMediator::Back() {
    // Applied before leaving, so edits that were not confirmed through UpdateSettings are kept
    // too; going back does not cancel them.
    UpdateSettings();
    _navigator.Back();
}

} // namespace korvath
