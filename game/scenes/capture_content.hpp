#pragma once
// The workshop's capture set-up: the capture camera and the capture canvas with "Cotton",
// "DecorationsHolder" and "ToysHolder", and the snapshot script on the main camera beside the
// workshop's controller.
#include "engine/object.hpp"

class CaptureCottonStickImg;

namespace scenes {

/// Adds the snapshot script to `mainCamera` and makes the capture camera "CaptureCamera" and the
/// capture canvas "CaptureCanvas", both inactive until the capture. `canvas` is the workshop's
/// canvas, `holder` the on-screen holder of the finished candy.
CaptureCottonStickImg* BuildCapture(engine::GameObject* mainCamera, engine::GameObject* canvas,
                                    engine::GameObject* holder);

}  // namespace scenes
