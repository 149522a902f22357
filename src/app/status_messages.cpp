/*
 * Builds the status note for a session file, using its name unchanged.
 */
#include "app/status_messages.h"

std::string newSessionFileNote(const std::string& fileName) {
  return fileName + " will be created on Ctrl+S";
}
