#pragma once
/// The scheduler: when timed sequences go on and delayed calls run.
///
/// It owns what is waiting: sequences waiting for time or for the next frame, sequences waiting
/// for the end of the frame, and delayed calls (Invoke). It keeps no clock of its own: the runtime
/// hands it each frame's number and time with BeginFrame() before anything of that frame runs,
/// and calls its two passes in the frame's phases:
///   RunDue()        phase 4: sequences due for a frame or for time, then the delayed calls due;
///   RunEndOfFrame() phase 8: sequences waiting for the end of the frame, after rendering.
///
/// The timing rules, for the frame n at time T (µs):
///   - a wait of t µs begun at time T0 in frame f0 is due in the first frame n > f0 with T >= T0 + t:
///     never in the frame that began it, whatever its length (NextFrame is a wait of 0);
///   - an end-of-frame wait begun before phase 8 resumes in that frame's phase 8, one begun in
///     phase 8 (or later) in the next frame's;
///   - within a pass, what is due resumes by due time, then in start order: one counter numbers
///     both the sequences (when started) and the delayed calls (when made), so a sequence started
///     before a call with the same due time goes first;
///   - what becomes due while a pass runs (a sequence started in it, a call made in it) waits for
///     the next pass; a call cancelled by a handler of the same pass does not run.
///   - time is read from the last BeginFrame: before the first frame, and after Reset, frame 0 at
///     0 µs.
///
/// A running sequence is a SequenceState shared by its script's list and these queues; the queues
/// skip the states that finished, so stopping a sequence never searches them. Stopping a run frees
/// its coroutine (and the child it awaits) at once, or, when it stops itself from inside, as soon
/// as it next suspends. Delayed calls hold their script by Ref and are skipped once it is gone.
///
/// Main thread only. The process-wide one belongs to the runtime (Runtime::GetScheduler()).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "engine/sequence.hpp"

namespace engine {

class Script;

class Scheduler {
 public:
  /// The frame now running and its time in µs since the start. What is queued from here on is
  /// stamped with them, and the passes take what is due at them.
  void BeginFrame(int64_t frame, int64_t timeMicros);
  /// Forgets every wait and call (without running or freeing their sequences: their scripts stop
  /// them) and goes back to frame 0 at 0 µs.
  void Reset();

  /// Phase 4: resumes the sequences due, then runs the delayed calls due.
  void RunDue();
  /// Phase 8: resumes the sequences waiting for the end of this frame.
  void RunEndOfFrame();

  // ---- Sequences ----
  /// Starts `sequence` on `owner` under `name` and runs it at once up to its first wait. Refused
  /// (a warning, the sequence freed) when the owner's object is inactive or the owner destroyed.
  void StartSequence(Script* owner, std::string name, Sequence sequence);
  /// Stops a run: freed now, or at its next suspension when it is running right now. Needs only
  /// the run itself: the queues skip it from then on.
  static void StopSequence(const std::shared_ptr<SequenceState>& state);
  /// Queues a running sequence's wait (called by the awaits of Wait, NextFrame and EndOfFrame).
  void EnqueueWait(SequenceState* state, WaitKind kind, int64_t micros);
  /// Sequences waiting, for a frame, for time or for the end of the frame.
  size_t WaitingSequenceCount() const;

  // ---- Delayed calls ----
  /// Sends `name` to `owner` `delayMicros` from now (in the pass of the first frame due).
  void Invoke(Script* owner, std::string name, int64_t delayMicros);
  /// Cancels the owner's calls of `name`, those due in the running pass included.
  void CancelInvoke(const Script* owner, std::string_view name);
  /// Cancels every call of the owner.
  void CancelAllInvokes(const Script* owner);
  /// A call of `name` is waiting (or due and not yet run in this pass).
  bool IsInvoking(const Script* owner, std::string_view name) const;

 private:
  struct WaitEntry {
    std::shared_ptr<SequenceState> state;
    int64_t due;
    int64_t frame;  ///< the frame that queued it: never due in that frame
  };
  struct InvokeEntry {
    Ref<Script> owner;
    std::string name;
    int64_t due;
    int64_t frame;
    uint64_t order;
    bool cancelled = false;
  };

  void ResumeSequence(const std::shared_ptr<SequenceState>& state);
  static void FinishSequence(const std::shared_ptr<SequenceState>& state);
  void CancelInvokes(const Script* owner, std::string_view name, bool all);

  int64_t m_frame = 0;
  int64_t m_timeMicros = 0;
  std::vector<WaitEntry> m_timeWaits;
  std::vector<WaitEntry> m_endOfFrameWaits;
  std::vector<InvokeEntry> m_invokes;
  std::vector<InvokeEntry> m_dueInvokes;  ///< the calls of the running pass: cancellable until each runs
  uint64_t m_nextStartOrder = 1;
};

}  // namespace engine
