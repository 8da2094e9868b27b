#include "engine/platform/sdl/sdl_renderer.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/log.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define SUGARSPIN_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define SUGARSPIN_LEAK_CHECKER 1
#endif
#endif

namespace engine {

/// An SDL texture the renderer can take back: when the renderer goes (or loses the device and
/// can't rebuild it) the SDL texture is freed and this stays as a shell with IsValid() false.
class SdlTexture : public Texture {
 public:
  SdlTexture(SdlRenderer* owner, int width, int height, bool target)
      : m_owner(owner), m_width(width), m_height(height), m_target(target) {}
  ~SdlTexture() override {
    if (m_owner) m_owner->Forget(this);
    Release();
  }
  int Width() const override { return m_width; }
  int Height() const override { return m_height; }
  bool IsValid() const override { return m_texture != nullptr; }
  bool IsRenderTarget() const override { return m_target; }

  void Release() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
  }

  SdlRenderer* m_owner;
  int m_width, m_height;
  bool m_target;
  SDL_Texture* m_texture = nullptr;
  /// Makes the pixels of a texture made from an image again after a device reset (none: the
  /// texture is lost with the device).
  Renderer::PixelSource m_source;
};

namespace {

constexpr const char* kFontName = "ComicNeue-Bold";

/// The GL driver keeps a few allocations for the whole process (its start, and each shader it
/// compiles the first time a kind of draw runs) and is unloaded before the leak checker runs, so
/// none of them can be traced, let alone freed, by us. While one of these lives the checker
/// doesn't count this thread's allocations: it wraps the calls that start the driver or run
/// queued draws. No effect in normal builds.
struct DriverWork {
#ifdef SUGARSPIN_LEAK_CHECKER
  DriverWork() { __lsan_disable(); }
  ~DriverWork() { __lsan_enable(); }
#else
  DriverWork() {}  // user-provided, so a guard variable isn't "unused"
  ~DriverWork() {}
#endif
  DriverWork(const DriverWork&) = delete;
  DriverWork& operator=(const DriverWork&) = delete;
};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

/// GL's glFinish, looked up from the driver (SDL's GL renderer draws with the context it made,
/// which is current on this thread whenever SDL has just run our draws).
struct SdlRenderer::FramePacer {
  void(SDLCALL* finish)() = nullptr;
  SDL_GLContext context = nullptr;
  uint64_t presents = 0;
};

namespace {

/// Our renderer prefers OpenGL, unless the player or a tool chose a driver with SDL's hint.
SDL_Renderer* CreateSdlRenderer(SDL_Window* window, Uint32 flags) {
  // SDL only batches by default when no driver is named; all drawing goes through us, so
  // batching is safe and saves a GL call per sprite.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, flags)) return renderer;
        LogWarning(std::string("OpenGL renderer unavailable: ") + SDL_GetError());
        break;
      }
    }
  }
  return SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
}

// --- UTF-8 ---------------------------------------------------------------------------------

/// One well-formed code point at `i` (moving `i` past it), or -1 leaving `i` alone.
long DecodeUtf8Strict(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra;
  long cp, min;
  if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07, min = 0x10000;
  } else {
    return -1;
  }
  if (i + extra >= s.size()) return -1;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += extra + 1;
  return cp;
}

/// Decodes one code point at `i`, moving `i` past it. A broken sequence gives -1 and is skipped
/// with the continuation bytes that follow it, so it reads as one bad character, not several.
long DecodeUtf8(std::string_view s, size_t& i) {
  const long cp = DecodeUtf8Strict(s, i);
  if (cp < 0) {
    ++i;
    for (int k = 0; k < 3 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k) {
      ++i;
    }
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

/// Code points that draw nothing of their own: shown as '?' they'd turn one emoji into several.
bool IsDecoration(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) ||    // combining accents
         (cp >= 0x200B && cp <= 0x200F) ||    // zero-width space, joiners, direction marks
         (cp >= 0x2060 && cp <= 0x2064) ||    // word joiner and invisible operators
         (cp >= 0xFE00 && cp <= 0xFE0F) ||    // variation selectors
         cp == 0xFEFF ||                      // byte-order mark
         (cp >= 0x1F3FB && cp <= 0x1F3FF) ||  // skin tones
         (cp >= 0xE0000 && cp <= 0xE01EF);    // tags, more variation selectors
}

}  // namespace

std::string ReplaceMissingGlyphs(std::string_view utf8, const std::function<bool(char32_t)>& hasGlyph) {
  std::string out;
  out.reserve(utf8.size());
  int question = -1;  // does the font have '?': asked once, when first needed
  for (size_t i = 0; i < utf8.size();) {
    const long cp = DecodeUtf8(utf8, i);
    if (cp == '\n') {
      out += '\n';
      continue;
    }
    if (cp >= 0 && (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))) continue;
    if (cp >= 0 && hasGlyph(static_cast<char32_t>(cp))) {
      AppendUtf8(out, static_cast<char32_t>(cp));
      continue;
    }
    if (cp >= 0 && IsDecoration(static_cast<char32_t>(cp))) continue;
    if (question < 0) question = hasGlyph(U'?') ? 1 : 0;
    if (question) out += '?';
  }
  return out;
}

Image ImageFromSurface(SDL_Surface* surface) {
  Image image;
  if (!surface) return image;
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  image.pixels.resize(row * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.pixels.data() + y * row,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
  }
  SDL_UnlockSurface(rgba);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return image;
}

// --- creation ------------------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, int logicalW,
                                                          int logicalH, bool vsync) {
  if (!window || logicalW <= 0 || logicalH <= 0) {
    LogError("SdlRenderer: no window or no size");
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer);
  r->m_window = window;
  r->m_width = logicalW;
  r->m_height = logicalH;
  if (!r->Init(window, vsync)) return nullptr;
  if (SDL_RenderSetLogicalSize(r->m_renderer, logicalW, logicalH) != 0) {
    LogError(std::string("SdlRenderer: cannot set the canvas size: ") + SDL_GetError());
    return nullptr;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    LogError("SdlRenderer: offscreen size must be positive");
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r(new SdlRenderer);
  r->m_width = width;
  r->m_height = height;
  DriverWork driver;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // Override: a player's SDL_VIDEODRIVER must not send headless screenshots to a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0) {
      LogError(std::string("SdlRenderer: no offscreen video: ") + SDL_GetError());
      return nullptr;
    }
    r->m_ownsVideo = true;
  }
  r->m_window = SDL_CreateWindow("Sugarspin", 0, 0, width, height,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!r->m_window) {
    LogError(std::string("SdlRenderer: no offscreen window: ") + SDL_GetError());
    return nullptr;
  }
  r->m_ownsWindow = true;
  if (!r->Init(r->m_window, false)) return nullptr;
  r->m_screen = r->MakeSdlTexture(width, height, true, nullptr);
  if (!r->m_screen) {
    LogError(std::string("SdlRenderer: no offscreen frame: ") + SDL_GetError());
    return nullptr;
  }
  r->BindTarget(nullptr);
  return r;
}

bool SdlRenderer::Init(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  DriverWork driver;
  m_renderer = CreateSdlRenderer(window, flags);
  if (!m_renderer) {
    LogError(std::string("SdlRenderer: no renderer: ") + SDL_GetError());
    return false;
  }
  m_premultiplied = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Colour and alpha are both scaled: a mask over a premultiplied layer must thin the colour as
  // much as the coverage, or the masked-out parts would add their colour when composited.
  m_multiplyAlpha = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  StartFramePacing();
  return true;
}

void SdlRenderer::StartFramePacing() {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return;
  auto pacer = std::make_unique<FramePacer>();
  pacer->context = SDL_GL_GetCurrentContext();  // SDL's GL renderer leaves its own current
  pacer->finish = reinterpret_cast<decltype(pacer->finish)>(SDL_GL_GetProcAddress("glFinish"));
  if (pacer->context && pacer->finish) m_pacer = std::move(pacer);
}

void SdlRenderer::PaceFrames() {
  // Every second frame: a frame that is overdrawn before anyone sees it costs the software
  // driver little, and a wait every frame would cost the overlap of drawing and building.
  FramePacer& p = *m_pacer;
  if (++p.presents % 2 != 0) return;
  // Another renderer of this program may have made its own context current since.
  if (SDL_GL_GetCurrentContext() != p.context && SDL_GL_MakeCurrent(m_window, p.context) != 0) return;
  p.finish();
}

SdlRenderer::~SdlRenderer() {
  for (const auto& weak : m_textures) {
    if (auto texture = weak.lock()) {
      texture->Release();
      texture->m_owner = nullptr;
    }
  }
  for (auto& [key, font] : m_fonts) {
    if (font) TTF_CloseFont(font);
  }
  if (m_ttfStarted) TTF_Quit();
  if (m_screen) SDL_DestroyTexture(m_screen);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_ownsWindow && m_window) SDL_DestroyWindow(m_window);
  if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- textures ------------------------------------------------------------------------------

SDL_Texture* SdlRenderer::MakeSdlTexture(int width, int height, bool target, const Image* pixels) {
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                        target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (pixels && SDL_UpdateTexture(texture, nullptr, pixels->pixels.data(), width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  if (target) ClearSdlTexture(texture);
  return texture;
}

void SdlRenderer::ClearSdlTexture(SDL_Texture* texture) {
  FlushBatch();
  DriverWork driver;
  SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
  SDL_SetRenderTarget(m_renderer, texture);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
  SDL_RenderClear(m_renderer);
  SDL_SetRenderTarget(m_renderer, previous);
}

void SdlRenderer::Register(const std::shared_ptr<SdlTexture>& texture) {
  if (m_textures.size() >= m_pruneAt) {
    std::erase_if(m_textures, [](const std::weak_ptr<SdlTexture>& w) { return w.expired(); });
    m_pruneAt = std::max<size_t>(64, m_textures.size() * 2);
  }
  m_textures.push_back(texture);
}

void SdlRenderer::Forget(const SdlTexture* texture) {
  // Waiting draws of this texture go before it does.
  if (texture->m_texture && texture->m_texture == m_batchTexture) FlushBatch();
  // Freeing the bound SDL target makes SDL fall back to the window; keep our side in step.
  if (m_target == texture) {
    m_target = nullptr;
    m_targetLost = true;
  }
  if (m_requestedTarget == texture) m_requestedTarget = nullptr;
}

std::shared_ptr<SdlTexture> SdlRenderer::MakeImageTexture(const Image& image) {
  auto texture = std::make_shared<SdlTexture>(this, std::max(image.width, 0), std::max(image.height, 0), false);
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    LogError("SdlRenderer: texture from an empty or malformed image");
    return texture;
  }
  if (image.edgesBled) {
    texture->m_texture = MakeSdlTexture(image.width, image.height, false, &image);
  } else {
    Image bled = image;
    BleedIntoTransparent(bled);
    texture->m_texture = MakeSdlTexture(image.width, image.height, false, &bled);
  }
  if (!texture->m_texture) {
    LogError("SdlRenderer: cannot make a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
             " texture: " + SDL_GetError());
  }
  Register(texture);
  return texture;
}

TexturePtr SdlRenderer::CreateTexture(const Image& image) { return MakeImageTexture(image); }

TexturePtr SdlRenderer::CreateRestorableTexture(const Image& image, PixelSource source) {
  std::shared_ptr<SdlTexture> texture = MakeImageTexture(image);
  texture->m_source = std::move(source);
  return texture;
}

bool SdlRenderer::UpdateTexture(Texture& texture, const Image& image) {
  auto* ours = dynamic_cast<SdlTexture*>(&texture);
  if (!ours || ours->m_owner != this || ours->m_target || image.width != ours->m_width ||
      image.height != ours->m_height ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return false;
  }
  ours->m_source = nullptr;  // these pixels are the caller's: a reset loses them
  FlushBatch();  // draws asked before the update show the old pixels
  Image bled = image;
  BleedIntoTransparent(bled);
  if (!ours->m_texture) {
    // Lost with the device earlier: this is the moment to make it again.
    ours->m_texture = MakeSdlTexture(image.width, image.height, false, &bled);
    return ours->m_texture != nullptr;
  }
  DriverWork driver;  // SDL runs the queued draws that still use the old pixels first
  if (SDL_UpdateTexture(ours->m_texture, nullptr, bled.pixels.data(), image.width * 4) != 0) {
    LogError(std::string("SdlRenderer: cannot update a texture: ") + SDL_GetError());
    return false;
  }
  return true;
}

TexturePtr SdlRenderer::CreateRenderTarget(int width, int height) {
  auto texture = std::make_shared<SdlTexture>(this, std::max(width, 0), std::max(height, 0), true);
  if (width <= 0 || height <= 0) {
    LogError("SdlRenderer: render target without a size");
    return texture;
  }
  texture->m_texture = MakeSdlTexture(width, height, true, nullptr);
  if (!texture->m_texture) {
    LogError("SdlRenderer: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
             " render target: " + SDL_GetError());
  }
  Register(texture);
  return texture;
}

void SdlRenderer::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    RebuildTextures();
    ++m_targetResets;
  } else if (event.type == SDL_RENDER_TARGETS_RESET) {
    ClearTargets();
    ++m_targetResets;
  }
}

void SdlRenderer::RebuildTextures() {
  FlushBatch();
  LogInfo("SdlRenderer: device reset, rebuilding textures");
  if (m_screen) {
    SDL_DestroyTexture(m_screen);
    m_screen = MakeSdlTexture(m_width, m_height, true, nullptr);
    if (!m_screen) LogError(std::string("SdlRenderer: offscreen frame lost: ") + SDL_GetError());
  }
  for (const auto& weak : m_textures) {
    auto texture = weak.lock();
    if (!texture) continue;
    texture->Release();
    if (texture->m_width <= 0 || texture->m_height <= 0) continue;
    if (texture->m_target) {
      texture->m_texture = MakeSdlTexture(texture->m_width, texture->m_height, true, nullptr);
    } else if (texture->m_source) {
      Image pixels = texture->m_source();
      if (pixels.width != texture->m_width || pixels.height != texture->m_height ||
          pixels.pixels.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
        LogError("SdlRenderer: a texture's pixels came back at another size");
        continue;
      }
      if (!pixels.edgesBled) BleedIntoTransparent(pixels);
      texture->m_texture = MakeSdlTexture(texture->m_width, texture->m_height, false, &pixels);
    } else {
      continue;  // its owner makes it again
    }
    if (!texture->m_texture) LogError(std::string("SdlRenderer: texture lost: ") + SDL_GetError());
  }
  if (!m_targetLost) BindTarget(m_target);
}

void SdlRenderer::ClearTargets() {
  if (m_screen) ClearSdlTexture(m_screen);
  for (const auto& weak : m_textures) {
    auto texture = weak.lock();
    if (texture && texture->m_target && texture->m_texture) ClearSdlTexture(texture->m_texture);
  }
}

// --- drawing -------------------------------------------------------------------------------

void SdlRenderer::BindTarget(const SdlTexture* target) {
  FlushBatch();
  m_target = target;
  m_targetLost = target && !target->m_texture;
  if (m_targetLost) return;
  DriverWork driver;  // switching targets runs the queued draws
  SDL_SetRenderTarget(m_renderer, target ? target->m_texture : m_screen);
  // A clip belongs to the target it was set on; SDL would bring an old one back with the window.
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::SetClipRect(std::optional<PixelRect> rect) {
  FlushBatch();
  if (m_targetLost) return;
  DriverWork driver;
  if (rect) {
    const SDL_Rect r{rect->x, rect->y, std::max(0, rect->width), std::max(0, rect->height)};
    SDL_RenderSetClipRect(m_renderer, &r);
  } else {
    SDL_RenderSetClipRect(m_renderer, nullptr);
  }
}

void SdlRenderer::SetRenderTarget(const Texture* target) {
  FlushBatch();
  m_requestedTarget = target;
  if (!target) {
    BindTarget(nullptr);
    return;
  }
  const auto* texture = dynamic_cast<const SdlTexture*>(target);
  if (!texture || texture->m_owner != this || !texture->m_target) {
    // Not one of our render targets: draw into nothing rather than over the frame.
    m_target = nullptr;
    m_targetLost = true;
    return;
  }
  BindTarget(texture);
}

void SdlRenderer::BeginFrame(Color clear) {
  m_drawCalls = 0;
  m_requestedTarget = nullptr;
  BindTarget(nullptr);
  Clear(clear);
}

void SdlRenderer::Present() {
  FlushBatch();
  DriverWork driver;
  if (m_screen) {
    SDL_RenderFlush(m_renderer);
  } else {
    SDL_RenderPresent(m_renderer);
  }
  if (m_pacer) PaceFrames();
}

void SdlRenderer::Clear(Color color) {
  FlushBatch();
  if (m_targetLost) return;
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(m_renderer);
}

SDL_BlendMode SdlRenderer::ToSdl(BlendMode blend) const {
  switch (blend) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Premultiplied: return m_premultiplied;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::MultiplyAlpha: return m_multiplyAlpha;
  }
  return SDL_BLENDMODE_BLEND;
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
  ++m_drawCalls;
  if (vertices.empty() || m_targetLost) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    texture = texture->Resolve(*this);
    if (!texture) return;
    const auto* ours = dynamic_cast<const SdlTexture*>(texture);
    if (!ours || ours->m_owner != this || !ours->m_texture || ours == m_target) return;
    sdlTexture = ours->m_texture;
  }
  // What SDL refuses for a call on its own is refused here, before it joins a batch: a list
  // that isn't whole triangles, an index outside this call's vertices.
  const size_t count = indices.empty() ? vertices.size() : indices.size();
  bool valid = count % 3 == 0;
  for (size_t k = 0; valid && k < indices.size(); ++k) {
    valid = indices[k] >= 0 && static_cast<size_t>(indices[k]) < vertices.size();
  }
  if (!valid) {
    if (!m_loggedDrawError) {
      m_loggedDrawError = true;  // once: a broken draw repeats every frame
      LogError("SdlRenderer: draw failed: triangles out of their vertices");
    }
    return;
  }
  if (!m_vertices.empty() && (sdlTexture != m_batchTexture || blend != m_batchBlend)) FlushBatch();
  m_batchTexture = sdlTexture;
  m_batchBlend = blend;
  const int base = static_cast<int>(m_vertices.size());
  for (const Vertex& v : vertices) {
    m_vertices.push_back({{v.position.x, v.position.y}, ToSdlColor(v.color), {v.uv.x, v.uv.y}});
  }
  if (indices.empty()) {
    for (int k = 0; k < static_cast<int>(vertices.size()); ++k) m_indices.push_back(base + k);
  } else {
    for (int k : indices) m_indices.push_back(base + k);
  }
}

void SdlRenderer::FlushBatch() {
  if (m_vertices.empty()) return;
  const SDL_BlendMode mode = ToSdl(m_batchBlend);
  const int rc = m_batchTexture ? SDL_SetTextureBlendMode(m_batchTexture, mode)
                                : SDL_SetRenderDrawBlendMode(m_renderer, mode);
  const bool ok = rc == 0 && SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(),
                                                static_cast<int>(m_vertices.size()), m_indices.data(),
                                                static_cast<int>(m_indices.size())) == 0;
  m_vertices.clear();
  m_indices.clear();
  m_batchTexture = nullptr;
  if (!ok && !m_loggedDrawError) {
    m_loggedDrawError = true;  // once: a broken draw repeats every frame
    LogError(std::string("SdlRenderer: draw failed: ") + SDL_GetError());
  }
}

Image SdlRenderer::ReadPixels() {
  FlushBatch();
  DriverWork driver;
  Image image;
  if (m_target || m_screen || m_targetLost) {
    image.width = m_target ? m_target->m_width : m_width;
    image.height = m_target ? m_target->m_height : m_height;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    if (!m_targetLost &&
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
      LogError(std::string("SdlRenderer: cannot read pixels: ") + SDL_GetError());
    }
    return image;
  }
  // A window: the canvas is letterboxed at the window's scale. Read that area and bring it
  // back to the canvas size.
  SDL_Rect viewport;
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(m_renderer, &viewport);
  SDL_RenderGetScale(m_renderer, &sx, &sy);
  const SDL_Rect area{static_cast<int>(std::lround(viewport.x * sx)),
                      static_cast<int>(std::lround(viewport.y * sy)),
                      std::max(1, static_cast<int>(std::lround(viewport.w * sx))),
                      std::max(1, static_cast<int>(std::lround(viewport.h * sy)))};
  std::vector<uint8_t> raw(static_cast<size_t>(area.w) * area.h * 4, 0);
  if (SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, raw.data(), area.w * 4) != 0) {
    LogError(std::string("SdlRenderer: cannot read pixels: ") + SDL_GetError());
  }
  image.width = m_width;
  image.height = m_height;
  if (area.w == m_width && area.h == m_height) {
    image.pixels = std::move(raw);
    return image;
  }
  image.pixels.resize(static_cast<size_t>(m_width) * m_height * 4);
  for (int y = 0; y < m_height; ++y) {
    const int ry = std::min(area.h - 1, static_cast<int>((y + 0.5) * area.h / m_height));
    for (int x = 0; x < m_width; ++x) {
      const int rx = std::min(area.w - 1, static_cast<int>((x + 0.5) * area.w / m_width));
      std::memcpy(&image.pixels[(static_cast<size_t>(y) * m_width + x) * 4],
                  &raw[(static_cast<size_t>(ry) * area.w + rx) * 4], 4);
    }
  }
  return image;
}

Image SdlRenderer::ReadPixels(int x, int y, int w, int h) {
  FlushBatch();
  Image image;
  image.width = std::max(w, 0);
  image.height = std::max(h, 0);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  if (image.Empty()) return image;
  const int tw = m_target ? m_target->m_width : m_width;
  const int th = m_target ? m_target->m_height : m_height;
  const SDL_Rect want{x, y, w, h}, all{0, 0, tw, th};
  SDL_Rect area;
  if (!SDL_IntersectRect(&want, &all, &area)) return image;
  Image part;
  if (!m_target && !m_screen && !m_targetLost) {
    // A letterboxed window: only the whole-canvas read knows the scale; crop from it.
    part = ReadPixels();
    part.width = tw;
  } else {
    DriverWork driver;
    part.width = area.w;
    part.height = area.h;
    part.pixels.assign(static_cast<size_t>(area.w) * area.h * 4, 0);
    if (!m_targetLost &&
        SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, part.pixels.data(), area.w * 4) != 0) {
      LogError(std::string("SdlRenderer: cannot read pixels: ") + SDL_GetError());
    }
    area.x = area.y = 0;  // `part` holds just the area now
  }
  const int offsetX = std::max(x, 0) - x, offsetY = std::max(y, 0) - y;
  const int areaW = std::min(x + w, tw) - std::max(x, 0);
  const int areaH = std::min(y + h, th) - std::max(y, 0);
  for (int row = 0; row < areaH; ++row) {
    std::memcpy(&image.pixels[(static_cast<size_t>(row + offsetY) * image.width + offsetX) * 4],
                &part.pixels[(static_cast<size_t>(row + area.y) * part.width + area.x) * 4],
                static_cast<size_t>(areaW) * 4);
  }
  return image;
}

// --- text ----------------------------------------------------------------------------------

std::filesystem::path SdlRenderer::DefaultFontFile() {
  const std::filesystem::path fonts = AssetDir() / "fonts";
  const std::string name = kFontName;
  const std::filesystem::path candidates[] = {
      fonts / (name + ".ttf"),
      fonts / (name + ".otf"),
      "/usr/share/fonts/opentype/comic-neue/" + name + ".otf",
      "/usr/share/fonts/truetype/comic-neue/" + name + ".ttf",
  };
  std::error_code ec;
  for (const auto& file : candidates) {
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

TTF_Font* SdlRenderer::Font(const TextStyle& style, int outline) {
  if (m_ttfFailed) return nullptr;
  if (!m_ttfStarted) {
    // Started on the first text, not with the renderer: the first frame needn't wait for it.
    if (TTF_Init() != 0) {
      m_ttfFailed = true;
      LogError(std::string("SdlRenderer: no text: ") + TTF_GetError());
      return nullptr;
    }
    m_ttfStarted = true;
  }
  const int size = std::max(1, style.pixelSize);
  auto open = [&](const std::string& file) -> TTF_Font* {
    const auto key = std::make_tuple(file, size, outline);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (font) {
      TTF_SetFontOutline(font, outline);
    } else if (outline == 0) {  // one message per file and size is enough
      LogError("SdlRenderer: cannot open font '" + file + "': " +
               (file.empty() ? std::string("no font installed") : TTF_GetError()));
    }
    m_fonts.emplace(key, font);
    return font;
  };
  TTF_Font* font = style.fontFile.empty() ? nullptr : open(style.fontFile);
  return font ? font : open(DefaultFontFile().string());
}

SDL_Surface* SdlRenderer::RenderLine(TTF_Font* font, const std::string& text, Color color,
                                     int wrapWidth, bool centerLines) {
  // The colour goes in opaque: SDL_ttf's coverage becomes alpha, and the text's own alpha is
  // applied afterwards, the same way for fill and outline.
  const SDL_Color fg{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
  if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
    // Fonts are shared between texts: set the alignment for this one every time.
    TTF_SetFontWrappedAlign(font, centerLines ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg, static_cast<Uint32>(std::max(wrapWidth, 0)));
  }
  return TTF_RenderUTF8_Blended(font, text.c_str(), fg);
}

Image SdlRenderer::RenderText(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  TTF_Font* fillFont = Font(style, 0);
  if (!fillFont) return {};
  const std::string text = ReplaceMissingGlyphs(
      utf8, [fillFont](char32_t c) { return TTF_GlyphIsProvided32(fillFont, c) != 0; });
  if (text.empty()) return {};

  SDL_Surface* fillSurface = RenderLine(fillFont, text, style.color, style.wrapWidth, style.centerLines);
  if (!fillSurface) {
    LogError(std::string("SdlRenderer: cannot render text: ") + TTF_GetError());
    return {};
  }
  Image fill = ImageFromSurface(fillSurface);
  SDL_FreeSurface(fillSurface);
  const float fillAlpha = std::clamp(style.color.a, 0.0f, 1.0f);

  const int outline = std::max(0, style.outlinePixels);
  TTF_Font* outlineFont = outline > 0 ? Font(style, outline) : nullptr;
  Image under;
  if (outlineFont) {
    SDL_Surface* s = RenderLine(outlineFont, text, style.outlineColor,
                                style.wrapWidth > 0 ? style.wrapWidth + 2 * outline : 0, style.centerLines);
    under = ImageFromSurface(s);
    if (s) SDL_FreeSurface(s);
  }
  if (under.Empty()) {
    for (size_t i = 3; i < fill.pixels.size(); i += 4) {
      fill.pixels[i] = static_cast<uint8_t>(std::lround(fill.pixels[i] * fillAlpha));
    }
    return fill;
  }

  // The outlined glyphs are `outline` pixels bigger on every side: the fill sits that far in.
  Image out;
  out.width = std::max(under.width, fill.width + 2 * outline);
  out.height = std::max(under.height, fill.height + 2 * outline);
  out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  const float underAlpha = std::clamp(style.outlineColor.a, 0.0f, 1.0f);
  for (int y = 0; y < under.height; ++y) {
    for (int x = 0; x < under.width; ++x) {
      const uint8_t* s = &under.pixels[(static_cast<size_t>(y) * under.width + x) * 4];
      uint8_t* d = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      d[3] = static_cast<uint8_t>(std::lround(s[3] * underAlpha));
    }
  }
  for (int y = 0; y < fill.height; ++y) {
    for (int x = 0; x < fill.width; ++x) {
      const uint8_t* s = &fill.pixels[(static_cast<size_t>(y) * fill.width + x) * 4];
      uint8_t* d =
          &out.pixels[(static_cast<size_t>(y + outline) * out.width + x + outline) * 4];
      // Straight-alpha "over": fill on top of the outline.
      const float fa = s[3] / 255.0f * fillAlpha, da = d[3] / 255.0f;
      const float oa = fa + da * (1 - fa);
      if (oa <= 0) continue;
      for (int k = 0; k < 3; ++k) {
        d[k] = static_cast<uint8_t>(std::lround((s[k] * fa + d[k] * da * (1 - fa)) / oa));
      }
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
  return out;
}

Vec2 SdlRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {0, 0};
  const int outline = std::max(0, style.outlinePixels);
  TTF_Font* fillFont = Font(style, 0);
  if (!fillFont) return {0, 0};
  const std::string text = ReplaceMissingGlyphs(
      utf8, [fillFont](char32_t c) { return TTF_GlyphIsProvided32(fillFont, c) != 0; });
  if (text.empty()) return {0, 0};
  if (style.wrapWidth > 0 || text.find('\n') != std::string::npos) {
    // SDL_ttf has no size query for wrapped text: the layout is the rendering.
    const Image image = RenderText(utf8, style);
    return {static_cast<float>(image.width), static_cast<float>(image.height)};
  }
  int w = 0, h = 0;
  if (TTF_SizeUTF8(fillFont, text.c_str(), &w, &h) != 0) return {0, 0};
  int ow = 0, oh = 0;
  if (TTF_Font* outlineFont = outline > 0 ? Font(style, outline) : nullptr) {
    TTF_SizeUTF8(outlineFont, text.c_str(), &ow, &oh);
  }
  return {static_cast<float>(std::max(ow, w + 2 * outline)),
          static_cast<float>(std::max(oh, h + 2 * outline))};
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the GL driver's libraries, which SDL loads at run time, keep thread-local
// storage that LeakSanitizer's bookkeeping of such libraries sometimes records as a bogus block,
// and its end-of-run leak check then crashes while it stops the threads (seen with Mesa's
// offscreen driver, depending on nothing more than the environment's size). That storage is
// the driver's, not ours: leave it untracked. Options set in ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
