#pragma once
/// A material: named textures that change how a graphic is drawn.
///
/// Our renderer has no shaders, so a material is a description the graphics read, not a program:
/// the names that mean something are listed here with the graphic that honours them.
///   "_AlphaTex"  RawImage: the picture's alpha is multiplied by this texture's alpha, sampled at
///                the same texture coordinates (so a mask of any size stretches over the picture).
/// Shared by pointer: graphics that hold the same material change together. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.hpp"

namespace engine {

class Material {
 public:
  /// The name of the alpha mask texture (see above).
  static constexpr std::string_view kAlphaTex = "_AlphaTex";

  /// Sets (or with null, removes) the texture called `name`.
  void SetTexture(std::string_view name, TexturePtr texture);
  /// The texture called `name`, or null.
  TexturePtr GetTexture(std::string_view name) const;
  bool HasTexture(std::string_view name) const { return GetTexture(name) != nullptr; }

 private:
  std::map<std::string, TexturePtr, std::less<>> m_textures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
