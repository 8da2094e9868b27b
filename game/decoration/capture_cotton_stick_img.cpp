#include "game/decoration/capture_cotton_stick_img.hpp"

std::shared_ptr<engine::Texture2D> CaptureCottonStickImg::cottonStickFinished;
std::shared_ptr<engine::Texture2D> CaptureCottonStickImg::cottonStickToys;

void CaptureCottonStickImg::ResetStatics() {
  cottonStickFinished.reset();
  cottonStickToys.reset();
}
