#include "game/scenes/capture_content.hpp"

#include "engine/camera.hpp"
#include "engine/runtime.hpp"
#include "game/decoration/capture_cotton_stick_img.hpp"
#include "game/scenes/scene_kit.hpp"

namespace scenes {

CaptureCottonStickImg* BuildCapture(engine::GameObject* mainCamera, engine::GameObject* canvas,
                                    engine::GameObject* holder) {
  auto* capture = mainCamera->AddComponent<CaptureCottonStickImg>();

  // Drawn on demand only (Camera::Render), never every frame: it stays disabled. It sees no
  // world sprite, only the canvas bound to it, and clears to fully transparent.
  engine::GameObject* cameraObject = engine::CreateObject("CaptureCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->isMain = false;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->clearColor = {0, 0, 0, 0};
  camera->canvasUnitsPerUnit = 192;
  camera->cullingLayers = {"Capture"};
  camera->SetEnabled(false);
  cameraObject->SetActive(false);

  // Laid out as the workshop's canvas, so a copy placed where its original is on the screen is
  // where the capture camera sees it.
  engine::GameObject* captureCanvas = MakeCanvas("CaptureCanvas", -1);
  captureCanvas->AddComponent<engine::CanvasCamera>()->camera = camera;
  engine::GameObject* cotton = engine::CreateObject("Cotton", captureCanvas);
  Place(cotton, {0.5f, 0.5f}, {0, 0}, {600, 600});
  engine::UiImage* image = AddImage(cotton, nullptr);
  image->raycastTarget = false;
  image->SetEnabled(false);
  for (const char* name : {"DecorationsHolder", "ToysHolder"}) Stretch(engine::CreateObject(name, captureCanvas));
  captureCanvas->SetActive(false);

  capture->camera2 = camera;
  capture->canvas1 = canvas;
  capture->canvas2 = captureCanvas;
  capture->RTDecorationHolder = holder;
  // The candy as the child sees it at the end: the chosen background, then the candy's area.
  for (const char* layer : {"Backdrop", "CandyArea"}) {
    if (engine::GameObject* o = canvas->Find(layer)) capture->candyView.push_back(o);
  }
  return capture;
}

}  // namespace scenes
