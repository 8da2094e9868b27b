#pragma once
/// The screen the game draws on, in pixels. Set by the programs from the renderer's output size
/// (headless: --size), read by the canvas layout and the pointer conversion.
namespace engine::Screen {
int Width();
int Height();
void SetSize(int width, int height);
}  // namespace engine::Screen
