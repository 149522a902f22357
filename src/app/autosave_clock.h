#pragma once

// When the workspace is kept again while the user works: once a change has been made since
// the last autosave and a minute has passed since that autosave (or since the start). Times
// are milliseconds on a steady clock.
class AutosaveClock {
 public:
  static constexpr long long kIntervalMilliseconds = 60000;

  // The clock of a run that started at `startMilliseconds`, with nothing changed yet.
  explicit AutosaveClock(long long startMilliseconds) : lastWrite_(startMilliseconds) {}

  // A change was made (an undo step recorded, undone or redone).
  void noteChange() { changed_ = true; }
  // Whether an autosave is due at `now`.
  bool due(long long now) const { return changed_ && now - lastWrite_ >= kIntervalMilliseconds; }
  // An autosave was started at `now`: it holds every change made so far.
  void noteWritten(long long now) {
    lastWrite_ = now;
    changed_ = false;
  }
  // Whether a change has been made since the last autosave.
  bool changed() const { return changed_; }

 private:
  long long lastWrite_;
  bool changed_ = false;
};
