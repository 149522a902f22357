#pragma once

#include <cstdio>

// Frame times for measuring the real main loop from outside: with the environment variable
// WORKBENCH_FRAME_LOG naming a file, the program writes one line per buffer swap into it, the
// steady clock at the swap in microseconds (CLOCK_MONOTONIC on Linux, the clock other
// processes read as well), so that a benchmark can count frames and find the longest gap
// between two frames over any stretch of time. After the swap time each line holds the
// processor time used so far by the calling (main) thread and by the whole process, in
// microseconds: the difference between two lines is what a frame cost on the main thread and
// on every thread (the renderer's among them), which tells a frame that waited from one that
// worked. Without the variable nothing is recorded and
// nothing else changes either way. The lines go through a large stdio buffer, so a frame
// costs a formatted number in memory and, every few thousand frames, one write; the buffer is
// flushed when the process exits.
class FrameLog {
 public:
  // The log named by WORKBENCH_FRAME_LOG, opened at the first call; null without the variable
  // or when the file cannot be created (reported once on standard error).
  static FrameLog* fromEnvironment();

  // Notes a buffer swap now.
  void noteSwap();

 private:
  explicit FrameLog(std::FILE* file);

  std::FILE* file;
};
