// The game's synthesized sounds: never clipping, no DC, no clicks at the ends, loops without a
// seam, balanced loudness, the music's length, and the WAV export.
#include "game/art/sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace {

struct Figures {
  double peak = 0;
  double mean[2] = {0, 0};
  double first[2] = {0, 0}, last[2] = {0, 0};
  double seam = 0;     ///< largest last-to-first step over the channels
  double rmsStep = 0;  ///< typical sample-to-sample step
  double loudest = 0;  ///< RMS of the loudest 50 ms
};

Figures Measure(const engine::AudioClip& clip) {
  Figures f;
  const int ch = clip.Channels();
  const int64_t n = clip.Frames();
  double stepPower = 0;
  std::vector<double> power(static_cast<size_t>(n));
  for (int c = 0; c < ch; ++c) {
    double sum = 0;
    for (int64_t i = 0; i < n; ++i) {
      const double v = clip.Sample(i, c);
      f.peak = std::max(f.peak, std::fabs(v));
      sum += v;
      power[i] += v * v / ch;
      if (i > 0) {
        const double d = v - clip.Sample(i - 1, c);
        stepPower += d * d;
      }
    }
    f.mean[c] = sum / n;
    f.first[c] = clip.Sample(0, c);
    f.last[c] = clip.Sample(n - 1, c);
    f.seam = std::max(f.seam, std::fabs(f.first[c] - f.last[c]));
  }
  f.rmsStep = std::sqrt(stepPower / (static_cast<double>(n - 1) * ch));
  const int64_t window = 2205;
  double acc = 0, best = 0;
  for (int64_t i = 0; i < n; ++i) {
    acc += power[i];
    if (i >= window) acc -= power[i - window];
    best = std::max(best, acc);
  }
  f.loudest = std::sqrt(best / std::min(window, n));
  return f;
}

double Db(double v) { return 20 * std::log10(v); }

TEST(SoundsTest, EveryClipIsCleanAndLoopsJoin) {
  engine::SetLogEcho(false);
  engine::LogCapture log;
  const double ceiling = std::pow(10.0, -1.0 / 20);  // -1 dBFS
  std::vector<double> effectsLoudness;
  ASSERT_EQ(art::sounds::All().size(), 16u);
  for (const art::sounds::NamedSound& s : art::sounds::All()) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(s.clip);
    const engine::AudioClip& clip = *s.clip;
    EXPECT_EQ(clip.Name(), s.name);
    EXPECT_EQ(clip.Frequency(), 44100);
    ASSERT_GT(clip.Frames(), 100);
    const Figures f = Measure(clip);
    EXPECT_LT(f.peak, ceiling) << Db(f.peak) << " dBFS";
    EXPECT_GT(f.peak, 0.05) << "nearly silent";
    for (int c = 0; c < clip.Channels(); ++c) {
      EXPECT_LT(std::fabs(f.mean[c]), 1e-3) << "DC offset";
      // Playback starts from silence either way; a one-shot also ends there.
      EXPECT_LT(std::fabs(f.first[c]), s.loops ? 0.01 : 1e-3);
      if (!s.loops) {
        EXPECT_LT(std::fabs(f.last[c]), 1e-3);
      }
    }
    if (s.loops) {
      // The jump from the last sample back to the first is no bigger than an ordinary step.
      EXPECT_LT(f.seam, 2 * f.rmsStep) << "seam " << f.seam << " vs typical step " << f.rmsStep;
    }
    if (std::string(s.name) != "gameplayMusic" && std::string(s.name) != "CottonMachine") {
      effectsLoudness.push_back(Db(f.loudest));
    }
  }
  // The effects stand within a few dB of each other at their loudest moment.
  const auto [quietest, loudest] = std::minmax_element(effectsLoudness.begin(), effectsLoudness.end());
  EXPECT_LT(*loudest - *quietest, 4.0);
  EXPECT_FALSE(log.Contains("announced")) << "a clip came out another length than it said";
}

// The bite's takes are as clean as every other clip and each sounds a little different.
TEST(SoundsTest, TheBitesTakesAreCleanAndDifferent) {
  const auto& takes = art::sounds::BiteTakes();
  ASSERT_EQ(takes.size(), 4u);
  EXPECT_EQ(takes[0], art::sounds::Bite());
  const double ceiling = std::pow(10.0, -1.0 / 20);
  for (size_t i = 0; i < takes.size(); ++i) {
    SCOPED_TRACE(takes[i]->Name());
    const Figures f = Measure(*takes[i]);
    EXPECT_LT(f.peak, ceiling);
    EXPECT_GT(f.peak, 0.05);
    EXPECT_LT(std::fabs(f.mean[0]), 1e-3);
    EXPECT_LT(std::fabs(f.first[0]), 1e-3);
    EXPECT_LT(std::fabs(f.last[0]), 1e-3);
    for (size_t j = 0; j < i; ++j) {
      double diff = 0;
      for (int64_t k = 0; k < std::min(takes[i]->Frames(), takes[j]->Frames()); k += 7) {
        diff += std::fabs(takes[i]->Sample(k, 0) - takes[j]->Sample(k, 0));
      }
      EXPECT_GT(diff, 10.0) << "same as " << takes[j]->Name();
    }
  }
}

TEST(SoundsTest, TheMusicIsAStereoLoopOfHalfAMinuteOrSo) {
  const engine::AudioClipPtr music = art::sounds::gameplayMusic();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->Channels(), 2);
  EXPECT_GE(music->Length(), 30.0);
  EXPECT_LE(music->Length(), 60.0);
  EXPECT_EQ(music, art::sounds::gameplayMusic()) << "made once for the run";
  // Not an echo of one bar: the two halves of the tune differ.
  const int64_t half = music->Frames() / 2;
  double diff = 0;
  for (int64_t i = 0; i < half; i += 97) diff += std::fabs(music->Sample(i, 0) - music->Sample(i + half, 0));
  EXPECT_GT(diff, 1.0);
}

TEST(SoundsTest, SynthesisIsRepeatable) {
  const engine::AudioClipPtr a = art::sounds::Synthesize("InsertSugar");
  const engine::AudioClipPtr b = art::sounds::Synthesize("InsertSugar");
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->Frames(), b->Frames());
  EXPECT_TRUE(std::equal(a->FloatSamples().begin(), a->FloatSamples().end(), b->FloatSamples().begin()));
  EXPECT_EQ(a->Frames(), art::sounds::InsertSugar()->Frames());
  EXPECT_EQ(art::sounds::Synthesize("NoSuchSound"), nullptr);
}

TEST(SoundsTest, TheDiskCacheGivesBackTheSamplesThePlayerHearsAndIgnoresADamagedFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sugarspin-sound-cache-test";
  std::filesystem::remove_all(dir);
  art::sounds::SetCacheDir(dir);
  const std::vector<int16_t> heard = art::sounds::Synthesize("PopUpShow")->ToInt16(2);
  const auto cacheFiles = [&dir] {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
    return files;
  };
  // Made and written, then read back; then a file cut short (or of another shape) is made again.
  for (const char* step : {"made", "read", "damaged"}) {
    SCOPED_TRACE(step);
    const engine::AudioClipPtr clip = art::sounds::LoadOrSynthesize("PopUpShow");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->ToInt16(2), heard);
    const std::vector<std::filesystem::path> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    if (std::string(step) == "read") std::filesystem::resize_file(files[0], std::filesystem::file_size(files[0]) - 2);
  }
  art::sounds::SetCacheDir({});
  std::filesystem::remove_all(dir);
}

TEST(SoundsTest, ExportWritesOneWavPerSource) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sugarspin-sounds-test";
  std::filesystem::remove_all(dir);
  std::string error;
  ASSERT_TRUE(art::sounds::ExportSounds(dir / "out", &error)) << error;
  for (const art::sounds::NamedSound& s : art::sounds::All()) {
    const std::filesystem::path file = dir / "out" / (std::string(s.name) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(std::filesystem::file_size(file), 44u + s.clip->Frames() * s.clip->Channels() * 2u);
    std::ifstream in(file, std::ios::binary);
    char head[4];
    in.read(head, 4);
    EXPECT_EQ(std::string(head, 4), "RIFF");
  }
  // A folder that cannot be made (a file stands in the way) is reported, not skipped.
  std::ofstream(dir / "blocker") << "x";
  error.clear();
  EXPECT_FALSE(art::sounds::ExportSounds(dir / "blocker" / "out", &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
