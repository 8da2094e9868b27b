#pragma once
/// Pictures by asset name, loaded once per size and kept for the run.
///
/// A name is a path below the asset folder ("splash/title.svg"). SVG pictures are rasterized at
/// the requested pixel size; PNG at their own. A picture that fails to load is reported once in
/// the log and replaced by a visible placeholder (a magenta and white checkerboard), never null.
/// With no renderer set (logic tests), textures are size-only stand-ins made by the null renderer.
#include <functional>
#include <string>

#include "engine/render/renderer.hpp"

namespace engine::Assets {

TexturePtr Texture(const std::string& name, int width = 0, int height = 0);
/// A texture made from pixels the game generated, cached under `key`.
TexturePtr FromImage(const std::string& key, const Image& image);
/// A picture made by the game's own code, cached under `key` and size. The generator runs only
/// when a real renderer draws (a null renderer gets a size-only texture).
TexturePtr Generated(const std::string& key, int width, int height, const std::function<Image()>& generate);
/// True when a generated picture of that key and size is made already.
bool HasGenerated(const std::string& key, int width, int height);
/// False with the null renderer: pictures are then size-only and nothing needs painting.
bool DrawsPixels();
/// A 1x1 white texture, for solid shapes.
TexturePtr White();
/// Forgets every cached texture (a new renderer, or a test's reset).
void Clear();

}  // namespace engine::Assets
