/*
 * Stores PCM sound as either float or int16 samples and converts it on request. A clip built from
 * samples is ready at once; a deferred one starts with a shape and a function, and the sample
 * readers call Prepare, which runs that function and lets Adopt fit the result to the announced
 * length and channels. ToInt16 gives either storage as int16, and EncodeWav and SaveWav turn that
 * into a file.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/log.hpp"

namespace engine {
namespace {

bool Valid(const std::string& name, size_t samples, int channels, int rate) {
  // Tested first, so the remainder below never divides by zero. An empty clip passes; 5 samples in
  // 2 channels do not.
  if (channels != 1 && channels != 2) {
    LogError("Audio clip '" + name + "': " + std::to_string(channels) + " channels (1 or 2 expected)");
    return false;
  }
  if (rate != AudioClip::kSampleRate) {
    LogError("Audio clip '" + name + "': sample rate " + std::to_string(rate) + " (44100 expected)");
    return false;
  }
  if (samples % static_cast<size_t>(channels) != 0) {
    LogError("Audio clip '" + name + "': the samples are not a whole number of frames");
    return false;
  }
  return true;
}

int16_t ToPcm(float v) {
  // Scaling by 32767 maps 1 to 32767 and -1 to -32767; 0.5 gives 16383.5, which rounds away from
  // zero to 16384.
  const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lround(s));
}

// Writes the low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void Put16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  if (!Valid(name, samples.size(), channels, sampleRate)) return nullptr;
  // Uses new because make_shared cannot reach the private constructor.
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->m_name = std::move(name);
  clip->m_channels = channels;
  clip->m_rate = sampleRate;
  clip->m_frames = static_cast<int64_t>(samples.size()) / channels;
  clip->m_float = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::FromInt16(std::string name, std::vector<int16_t> samples, int channels, int sampleRate) {
  if (!Valid(name, samples.size(), channels, sampleRate)) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->m_name = std::move(name);
  clip->m_channels = channels;
  clip->m_rate = sampleRate;
  clip->m_frames = static_cast<int64_t>(samples.size()) / channels;
  clip->m_pcm16 = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::Deferred(std::string name, int channels, int64_t frames, std::function<AudioClipPtr()> make) {
  if (!Valid(name, static_cast<size_t>(std::max<int64_t>(frames, 0)) * channels, channels, kSampleRate)) return nullptr;
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->m_name = std::move(name);
  clip->m_channels = channels;
  clip->m_frames = std::max<int64_t>(frames, 0);
  clip->m_make = std::move(make);
  clip->m_ready.store(false, std::memory_order_release);
  return clip;
}

void AudioClip::Prepare() const {
  if (IsReady()) return;
  // If the function throws, call_once leaves the flag unset and the next reader tries again. The
  // release store after Adopt pairs with the acquire in IsReady, so a thread that sees true also
  // sees the finished samples.
  std::call_once(m_once, [this] {
    AudioClipPtr made = m_make ? m_make() : nullptr;
    m_make = nullptr;
    Adopt(made);
    m_ready.store(true, std::memory_order_release);
  });
}

void AudioClip::Adopt(const AudioClipPtr& made) const {
  const size_t want = static_cast<size_t>(m_frames * m_channels);
  if (!made || made->m_channels != m_channels || made->m_frames != m_frames) {
    LogError("Audio clip '" + m_name + "': made with " + std::to_string(made ? made->m_frames : 0) + " frames of " +
             std::to_string(made ? made->m_channels : 0) + " channels, " + std::to_string(m_frames) + " of " +
             std::to_string(m_channels) + " announced");
  }
  if (!made) {
    m_float.assign(want, 0.0f);
    return;
  }
  // The result may itself be deferred, and its vectors stay empty until it is prepared.
  made->Prepare();
  // A clip made just for this one is taken over without a copy (the music is megabytes).
  const bool sole = made.use_count() == 1;
  if (made->m_channels == m_channels && !made->m_pcm16.empty()) {
    m_pcm16 = sole ? std::move(made->m_pcm16) : made->m_pcm16;
    // Cuts or pads to the announced length: 90 stereo frames where 100 were announced grow from
    // 180 to 200 samples, the last 20 silent.
    m_pcm16.resize(want, 0);
    return;
  }
  if (made->m_channels == m_channels && !made->m_float.empty()) {
    m_float = sole ? std::move(made->m_float) : made->m_float;
    m_float.resize(want, 0.0f);
    return;
  }
  // Reached when the channel counts differ or the result is empty. Starts from silence and copies
  // the frames both have: a mono result goes to both sides, while a mono clip takes the first
  // channel of a stereo result.
  m_float.assign(want, 0.0f);
  const int64_t frames = std::min(m_frames, made->m_frames);
  for (int64_t f = 0; f < frames; ++f) {
    for (int c = 0; c < m_channels; ++c) m_float[f * m_channels + c] = made->Sample(f, std::min(c, made->m_channels - 1));
  }
}

bool AudioClip::IsFloat() const {
  Prepare();
  return !m_float.empty() || m_pcm16.empty();
}

std::span<const float> AudioClip::FloatSamples() const {
  Prepare();
  return m_float;
}

std::span<const int16_t> AudioClip::Int16Samples() const {
  Prepare();
  return m_pcm16;
}

float AudioClip::Sample(int64_t frame, int channel) const {
  Prepare();
  const size_t i = static_cast<size_t>(frame * m_channels + channel);
  if (!m_float.empty()) return m_float[i];
  // Dividing by 32768 makes the lowest int16, -32768, exactly -1.
  return static_cast<float>(m_pcm16[i]) / 32768.0f;
}

std::vector<int16_t> AudioClip::ToInt16(int channels) const {
  Prepare();
  channels = channels == 1 ? 1 : 2;
  if (!m_pcm16.empty() && channels == m_channels) return m_pcm16;
  std::vector<int16_t> out(static_cast<size_t>(m_frames * channels));
  for (int64_t f = 0; f < m_frames; ++f) {
    if (channels == m_channels) {
      for (int c = 0; c < channels; ++c) out[f * channels + c] = ToPcm(Sample(f, c));
    } else if (channels == 2) {  // mono to both sides
      const int16_t v = m_pcm16.empty() ? ToPcm(m_float[f]) : m_pcm16[f];
      out[f * 2] = v;
      out[f * 2 + 1] = v;
    } else {  // stereo down to mono
      // Left 16384 and right 0 read as 0.5 and 0, average to 0.25 and come out as 8192.
      out[f] = ToPcm(0.5f * (Sample(f, 0) + Sample(f, 1)));
    }
  }
  return out;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const std::vector<int16_t> pcm = clip.ToInt16(clip.Channels());
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.Channels());
  const uint32_t rate = static_cast<uint32_t>(clip.Frequency());
  std::vector<uint8_t> out(44 + static_cast<size_t>(dataBytes));
  uint8_t* h = out.data();
  std::memcpy(h, "RIFF", 4);
  // The size field counts what follows it, the 44-byte header less its first 8 bytes, plus the
  // data. One second of stereo has 176400 data bytes, so this holds 176436.
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, channels);
  Put32(h + 24, rate);
  Put32(h + 28, rate * channels * 2);
  Put16(h + 32, static_cast<uint16_t>(channels * 2));
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
  for (size_t i = 0; i < pcm.size(); ++i) Put16(h + 44 + 2 * i, static_cast<uint16_t>(pcm[i]));
  return out;
}

bool SaveWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing here flushes the buffer, so a write that fails only at that point is still seen by the
  // test below.
  if (out) out.close();
  if (!out) {
    if (error) *error = "could not write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
