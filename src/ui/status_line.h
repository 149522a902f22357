#pragma once

#include "ui/window_size.h"

#include <string>

// The one overlay line that reports what a write, save, open, undo or redo came to, e.g.
// "Wrote prj1_part_a.off: 1440 vertices, 2808 faces". Shown for four seconds (or as long as
// asked) after the event that set it, in white at a place where no scene has a control (right of the control
// column, above the counts and the tip at the bottom edge).
class StatusLine {
 public:
  // Milliseconds on a monotonic clock; tests put in a clock of their own.
  using Clock = long long (*)();

  static constexpr long long kShowMilliseconds = 4000;
  static constexpr float kLeft = 200.0f;   // window pixels from the left
  static constexpr float kBottom = 55.0f;  // baseline, window pixels from the bottom

  Clock clock;

  // Uses a steady clock unless told otherwise.
  explicit StatusLine(Clock clock = steadyMilliseconds);

  // Shows `text` from now on for four seconds (replacing what was shown).
  void show(const std::string& text);
  // Shows `text` from now on for `milliseconds`.
  void show(const std::string& text, long long milliseconds);
  // Shows `text` until the next show or showHeld (for work still going on, e.g. a write).
  void showHeld(const std::string& text);
  // Shows nothing from now on (until the next show).
  void clear();
  // The text to draw now: the last one shown, while its four seconds last (or while held);
  // else empty.
  std::string visibleText() const;
  // Draws the visible text, if any, into a window of the given size. Window coordinates;
  // leaves the GL state as drawText does.
  void draw(const WindowSize& window) const;

  // Milliseconds on std::chrono::steady_clock.
  static long long steadyMilliseconds();

 private:
  std::string text_;
  long long shownAt_ = 0;
  long long showFor_ = kShowMilliseconds;
  bool held_ = false;
};
