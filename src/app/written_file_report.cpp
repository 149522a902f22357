#include "app/written_file_report.h"

#include <iostream>

void reportWrittenFile(const std::string& fileName) {
  std::cout << "Wrote " << fileName << std::endl;
}
