#pragma once

#include <cstddef>

// The bounds within which the readers take a text file. A file, a line or a token beyond them
// is refused with a message naming the bound, so that no file can make a reader take more
// memory or time than these allow.
struct TextLimits {
  // The longest line, in bytes without its line end. The files the workbench writes have
  // lines of under 1 KB (a session's patch line of 48 numbers); patch files have one point
  // or patch per line, and a whole teapot written on one line is about 11 KB, so even a
  // model of many teapots written as one line fits.
  std::size_t lineBytes = 1u << 20;
  // The longest token, in bytes: far beyond any number or keyword that is meant (the
  // writers' longest is 15), so that a token this long is plainly not text of the format.
  std::size_t tokenBytes = 1u << 16;
  // The largest whole file, in bytes: 400 times a session of the default scenes, 1,400 times
  // the teapot file. The longest session the model's bounds allow (geometry/model_bounds.h:
  // 20,000 patches of 48 numbers of at most 15 characters, 1,000 objects) is about 14.6 MB,
  // so every session the program can write is taken back.
  std::size_t fileBytes = 16u << 20;
};
