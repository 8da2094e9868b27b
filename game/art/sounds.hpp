#pragma once
/// The game's sounds and its music, synthesized by our own code (oscillators, envelopes, noise,
/// filters; nothing recorded).
///
/// Each function is named after the sound manager's source that plays the clip and returns the
/// same clip every time. The clips are deferred (engine::AudioClip::Deferred): their length is
/// known at once and their samples are made when first needed, so a run without a sound device
/// never makes them; a program can keep them in a disk cache (SetCacheDir) to read on later
/// starts instead of synthesizing them. A program with one calls PrepareInBackground() once its
/// first frame shows, and the samples are made on worker threads while the intro plays (about 40 ms for all the
/// effects and 60 ms for the music, see bench/audio_bench.cpp); a clip played before it is made
/// is made at once on a worker and starts when it is ready.
///
/// Every clip is 44100 Hz, peaks below -1 dBFS, has no DC offset and starts and ends at zero
/// (short fades); the loops (CottonMachine, gameplayMusic) join their end to their start
/// without a seam. Loudness is balanced per kind of sound (see sounds.cpp).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace art::sounds {

engine::AudioClipPtr ButtonClick();         ///< a soft pop
engine::AudioClipPtr PopUpShow();           ///< a rising swish
engine::AudioClipPtr PopUpHide();           ///< a falling swish
engine::AudioClipPtr SelectStick();         ///< a quick rising three-bell chime
engine::AudioClipPtr SelectFlavor();        ///< a glassy two-bell chime with a shimmer
engine::AudioClipPtr SelectDecoration();    ///< a pluck
engine::AudioClipPtr ShowShelf();           ///< a slide ending in a soft knock
engine::AudioClipPtr CottonMachine();       ///< the machine's hum and whirr, a 2 s loop
engine::AudioClipPtr InsertSugar();         ///< a grainy pour
engine::AudioClipPtr MachineOn();           ///< a switch and a rising whine
engine::AudioClipPtr CottonDone();          ///< a happy arpeggio
engine::AudioClipPtr EatingCompleted();     ///< a short fanfare
engine::AudioClipPtr Bite();                ///< a crunchy munch
engine::AudioClipPtr Coins();               ///< coin chimes
engine::AudioClipPtr UnlockedDecoration();  ///< a magic shimmer
/// The background music: a cheerful C major tune of 16 bars (40 s, stereo) on marimba, music
/// box, soft pad and bass, looping without a seam.
engine::AudioClipPtr gameplayMusic();

/// Starts making every clip's samples on worker threads (once; later calls do nothing).
void PrepareInBackground();
/// True once every clip's samples are made.
bool AllReady();

/// A clip with the name of the source that plays it.
struct NamedSound {
  const char* name;
  engine::AudioClipPtr clip;
  bool loops;
};
/// Every sound of the game, in the sound manager's order (the music first).
const std::vector<NamedSound>& All();

/// The bite's takes, Bite() first: the eating scene plays them in turn on the Bite source, so
/// each bite sounds a little different from the one before. Each is as clean as the others.
const std::vector<engine::AudioClipPtr>& BiteTakes();

/// A freshly made clip by source name, not kept (benchmarks; tests of determinism). Null for a
/// name that is not a sound of the game.
engine::AudioClipPtr Synthesize(const std::string& name);

/// Turns the disk cache of made clips on (in `dir`, made when first written) or off (empty path,
/// the default). With it on, a clip is read back from its file instead of being synthesized
/// again; the file is named after the clip and the art version, so a change to the sounds' code
/// makes it afresh. Call before the first clip is made.
void SetCacheDir(const std::filesystem::path& dir);
/// A freshly made clip by source name, not kept, through the disk cache when it is on (read
/// back, else synthesized and written). Null for a name that is not a sound of the game.
engine::AudioClipPtr LoadOrSynthesize(const std::string& name);

/// Writes every clip as a 16-bit WAV named after its source ("ButtonClick.wav", ...,
/// "gameplayMusic.wav", and the further takes "Bite2.wav" …) into `dir`, creating it when needed. False with the reason in `error`.
bool ExportSounds(const std::filesystem::path& dir, std::string* error);

}  // namespace art::sounds
