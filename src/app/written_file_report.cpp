#include "app/written_file_report.h"

#include "io/off_writer.h"

#include <iostream>

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::function<void(const std::string&)>& writtenFilesListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

std::string writtenFilesText(const std::vector<std::string>& written, const std::vector<std::string>& failed) {
  if (failed.empty()) return written.empty() ? std::string() : "Wrote " + joined(written);
  if (written.empty()) return "Could not write " + joined(failed);
  return "Wrote " + joined(written) + "; could not write " + joined(failed);
}

void reportWrittenFiles(const std::vector<std::string>& written, const std::vector<std::string>& failed) {
  for (const std::string& name : written) std::cout << "Wrote " << name << std::endl;
  const std::string text = writtenFilesText(written, failed);
  if (!text.empty() && writtenFilesListener()) writtenFilesListener()(text);
}

std::string offWriteText(const OffWriteReport& report) {
  if (!report.ok) return "Could not write " + report.fileName + ": " + report.reason;
  return "Wrote " + report.fileName + ": " + std::to_string(report.vertices) + " vertices, " +
         std::to_string(report.faces) + " faces";
}

void reportWrittenFile(const std::string& fileName) { reportWrittenFiles({fileName}, {}); }
