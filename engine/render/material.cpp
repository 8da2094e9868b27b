/*
 * Stores a material's textures by name and never keeps a null, so a removed name reads like one
 * never set.
 */
#include "engine/render/material.hpp"

namespace engine {

void Material::SetTexture(std::string_view name, TexturePtr texture) {
  if (!texture) {
    if (auto it = m_textures.find(name); it != m_textures.end()) m_textures.erase(it);
    return;
  }
  if (auto it = m_textures.find(name); it != m_textures.end()) {
    it->second = std::move(texture);
  } else {
    // Only a new name costs a string copy; the finds compare the view directly.
    m_textures.emplace(std::string(name), std::move(texture));
  }
}

TexturePtr Material::GetTexture(std::string_view name) const {
  auto it = m_textures.find(name);
  return it == m_textures.end() ? nullptr : it->second;
}

}  // namespace engine
