// Fuzz target for the session reader: any byte string is a possible session file.
//
// Besides the sanitizers' own checks (no read or write outside the data, no undefined
// behaviour, no allocation beyond the fuzzer's malloc limit), every input must give one of
// two answers: a whole session whose settings lie in their ranges, whose objects lie within
// the model's bounds (geometry/model_bounds.h), and that writes back to
// text the reader takes again unchanged, or a rejection with one line saying what was wrong
// and nothing read.
//
// An eighth of the inputs is also read a second time through the stream interface, grown beyond the
// readers' limits (ExpandedInput): then the reading must stop at the file limit, and an input
// longer than it is never taken as a session.
#include "app/scene_list.h"
#include "app/workspace_capture.h"
#include "expanded_input.h"
#include "limit_message.h"
#include "geometry/view/camera.h"
#include "geometry/base/model_bounds.h"
#include "io/text_limits.h"
#include "io/workspace_reader.h"
#include "scenes/object_edit_scene.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "session reader contract broken: %s [%s]\n", what, detail.c_str());
  std::abort();
}

// The scenes whose sections are read, built once (they read their patch files from the
// working directory, if any are there).
const SceneList& scenes() {
  static Camera camera;
  static const SceneList list = makeSceneList(camera);
  return list;
}

void checkResult(const std::string& error, const WorkspaceSnapshot& read, std::size_t inputSize) {
  if (!error.empty()) {
    if (!read.scenes.empty()) fail("rejected input kept scene states", error);
    if (error.find('\n') != std::string::npos || error.find('\r') != std::string::npos)
      fail("rejection message is not one line", error);
    return;
  }
  if (read.view.activeTab < 0 || read.view.activeTab >= static_cast<int>(scenes().size()))
    fail("tab", std::to_string(read.view.activeTab));
  if (!(std::fabs(read.view.cameraPitch) <= 89.81f)) fail("pitch", std::to_string(read.view.cameraPitch));
  if (read.scenes.size() != scenes().size()) fail("a scene state is missing", "");
  // What the objects scene took lies within the model's bounds.
  for (std::size_t k = 0; k < scenes().size(); ++k) {
    if (!dynamic_cast<const ObjectEditScene*>(scenes()[k].scene.get())) continue;
    ModelCounts counts;
    for (const ObjectEditScene::ObjectRecord& object : stateOf<ObjectEditScene::State>(*read.scenes[k]).objects) {
      ++counts.objects;
      counts.patches += static_cast<long long>(object.patches->size());
      counts.faces += static_cast<long long>(object.patches->size()) * patchFaces(object.uSamples, object.vSamples);
      for (const auto& patch : *object.patches)
        for (const Vec3& p : patch)
          if (!withinModelRange(p)) fail("a patch point outside the model range", std::to_string(p.x));
    }
    const std::string problem = modelBudgetProblem(counts);
    if (!problem.empty()) fail("objects beyond the model's bounds", problem);
  }
  // What was read writes back to text that reads as the same session; a text that holds
  // more than the input could (a count believed) would show in its length.
  const std::string written = workspaceText(scenes(), read);
  if (written.size() > 4 * inputSize + 100000) fail("more written than the input can hold", std::to_string(written.size()));
  WorkspaceSnapshot again;
  const std::string secondError = readWorkspaceSnapshot(scenes(), written, again);
  if (!secondError.empty()) fail("written session does not read back", secondError);
  if (workspaceText(scenes(), again) != written) fail("session changed on a second round", "");
}

// A limit named in a message is one of the readers' own.
void checkLimitMessage(const std::string& message) {
  if (!namesOnlyReadersLimits(message)) fail("a limit that is not the readers'", message);
}

void checkExpanded(const std::uint8_t* data, std::size_t size) {
  ExpandedInput source(data, size);
  std::istream in(&source);
  WorkspaceSnapshot read;
  const WorkspaceResult result = readWorkspace(in, sectionReaders(scenes(), read.scenes));
  if (!result.ok()) read.scenes.clear();
  read.view = result.view;
  checkResult(result.error, read, source.length());
  checkLimitMessage(result.error);
  const TextLimits limits;
  if (source.served() > limits.fileBytes + 65536) fail("read on beyond the file limit", std::to_string(source.served()));
  if (result.ok() && source.length() > limits.fileBytes) fail("took a session longer than the file limit", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  WorkspaceSnapshot read;
  const std::string error = readWorkspaceSnapshot(scenes(), input, read);
  checkResult(error, read, size);
  checkLimitMessage(error);
  if (ExpandedInput::wanted(data, size)) checkExpanded(data, size);
  return 0;
}
