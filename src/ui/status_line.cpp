/*
 * Stores one message with its start time; each draw works out afresh whether it still shows, so
 * expiry changes no state.
 */
#include "ui/status_line.h"

#include "ui/overlay_text.h"

#include <GL/gl.h>

#include <chrono>

StatusLine::StatusLine(Clock clock_) : clock(clock_) {}

long long StatusLine::steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void StatusLine::show(const std::string& text) { show(text, kShowMilliseconds); }

void StatusLine::show(const std::string& text, long long milliseconds) {
  text_ = text;
  shownAt_ = clock();
  showFor_ = milliseconds;
  held_ = false;
}

void StatusLine::showHeld(const std::string& text) {
  show(text);
  // Set after show(), which resets held_; set before it, the text would expire.
  held_ = true;
}

void StatusLine::clear() {
  text_.clear();
  held_ = false;
}

std::string StatusLine::visibleText() const {
  if (text_.empty()) return {};
  if (held_) return text_;
  const long long age = clock() - shownAt_;
  // For 4000 ms, age 3999 still shows and 4000 does not; a clock reading earlier than shownAt_
  // hides the text.
  return (age >= 0 && age < showFor_) ? text_ : std::string();
}

void StatusLine::draw(const WindowSize& window) const {
  const std::string text = visibleText();
  if (text.empty()) return;
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(window, kLeft, kBottom, text);
}
