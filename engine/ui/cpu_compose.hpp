#pragma once
/// A canvas drawn on the CPU: the pictures of a canvas subtree composited into an image, for a
/// renderer that keeps no pixels (logic runs with the null renderer) where the game still needs
/// what a capture would show, the shape of the candy above all.
///
/// It draws what the GPU path draws for plain pictures: every enabled UiImage and RawImage of an
/// active object, in draw order (parents before children, later siblings on top), with its
/// colour, the group faders' alpha, its rotation and scale, preserveAspect, bilinear sampling
/// and straight-alpha "over" blending on a fully transparent start. It leaves out what a capture
/// of pictures does not need: text, particles, fills, nine-slicing, masks and scroll clips.
/// Main thread only (it reads the scene); the pixels come from `pixelsOf`.
#include <functional>

#include "engine/object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

/// Where a picture's pixels come from: straight alpha, top row first; an empty image draws
/// nothing for that picture.
using PixelSource = std::function<Image(const Texture&)>;

/// The subtree below and including `root` composited into a transparent width x height image laid
/// out as the screen is (the canvas's own layout, top row first, straight alpha).
Image ComposeOnCpu(const GameObject* root, int width, int height, const PixelSource& pixelsOf);

}  // namespace engine
