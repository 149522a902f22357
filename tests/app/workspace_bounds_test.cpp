// The session reader at and just over every bound of the model: each file at a bound opens,
// each one just over it is refused with the line naming the bound, and nothing is changed.
#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/base/model_bounds.h"
#include "io/section_writer.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "data_files_fixture.h"
#include "world_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class WorkspaceBoundsTest : public DataFilesFixture {
 protected:
  WorkspaceBoundsTest() : DataFilesFixture("workspace_bounds_test") {}
};

std::string sessionText(const World& world) { return workspaceText(world.scenes(), world.captureWorkspace()); }

// One patch line, its points on a unit grid moved by `offset` along x.
std::string patchLine(float offset = 0.0f) {
  std::ostringstream out;
  out << "patch";
  for (int k = 0; k < 16; ++k) out << ' ' << exactFloatText(offset + static_cast<float>(k % 4)) << ' ' << k / 4 << " 0";
  out << '\n';
  return out.str();
}

// One object block: its center, samples and `patches` patch lines.
std::string objectBlock(long long patches, int samples = 10, const std::string& center = "0 0 0") {
  std::string text = "object\ncenter " + center + "\nsamples " + std::to_string(samples) + ' ' +
                     std::to_string(samples) + "\npatches " + std::to_string(patches) + '\n';
  const std::string line = patchLine();
  for (long long k = 0; k < patches; ++k) text += line;
  return text;
}

// `session` with the objects section's count and objects replaced.
std::string withObjects(const std::string& session, const std::string& count, const std::string& blocks) {
  const std::size_t from = session.find("\ncount ", session.find("\nobjects\n")) + 1;
  const std::size_t to = session.find("\nsmooth ", from) + 1;
  return session.substr(0, from) + "count " + count + '\n' + blocks + session.substr(to);
}

// `session` with the first `what` replaced by `by`.
std::string edited(std::string session, const std::string& what, const std::string& by) {
  const std::size_t at = session.find(what);
  if (at != std::string::npos) session.replace(at, what.size(), by);
  return session;
}

// The patches of the three teapot parts after the body, at 10 x 10 samples, in faces.
long long facesOfTheOtherParts(const World& world) {
  long long faces = 0;
  const auto& objects = world.scene<ObjectEditScene>().objects;
  for (std::size_t k = 1; k < objects.size(); ++k) faces += static_cast<long long>(objects[k]->patches.size()) * patchFaces(10, 10);
  return faces;
}

TEST_F(WorkspaceBoundsTest, EachBoundOpensAndJustOverItIsRefusedWithItsLine) {
  const World fresh;
  const std::string good = sessionText(fresh);
  // The body keeps its place; the other parts follow it.
  const std::size_t bodyEnd = good.find("\nobject\n", good.find("\nobject\n") + 1) + 1;
  const std::size_t othersEnd = good.find("\nsmooth ", bodyEnd) + 1;
  const std::string others = good.substr(bodyEnd, othersEnd - bodyEnd);
  // The most patches at 30 x 30 that keep the faces within the bound, beside the others.
  const long long most = (kMaxSceneFaces - facesOfTheOtherParts(fresh)) / patchFaces(30, 30);
  std::string manyEmpty;
  for (long long k = 0; k < kMaxObjects; ++k) manyEmpty += objectBlock(0);

  struct Case {
    std::string name;
    std::string text;
    std::string error;  // after "Failed to read file: bounds.session: "; empty: opens
  };
  const std::vector<Case> cases = {
      {"objects at the bound", withObjects(good, std::to_string(kMaxObjects), manyEmpty), ""},
      {"objects just over", withObjects(good, std::to_string(kMaxObjects + 1), manyEmpty),
       "line 66: objects count: out of range 0..1000"},
      {"patches at the bound", withObjects(good, "1", objectBlock(kMaxScenePatches, 2)), ""},
      {"patches just over", withObjects(good, "1", objectBlock(kMaxScenePatches + 1, 2)),
       "line 70: object 0 patches: out of range 0..20000"},
      {"patches over in all", withObjects(good, "2", objectBlock(kMaxScenePatches, 2) + objectBlock(1, 2)),
       "line 20074: object 1 patches: 20001 patches; the limit is 20000"},
      {"faces at the bound", withObjects(good, "4", objectBlock(most, 30) + others), ""},
      {"faces just over", withObjects(good, "4", objectBlock(most + 1, 30) + others),
       "line 687: object 3 patches: 1000018 faces; the limit is 1000000"},
      // Counts that the file announces but does not hold: refused before anything is
      // allocated for them, naming what they would need.
      {"memory beyond the budget", withObjects(good, "1", "object\ncenter 0 0 0\nsamples 30 30\npatches 19000\n"),
       "line 70: object 0 patches: would need 17.9 GiB; the limit is 1 GiB"},
      {"center at the range", edited(good, "center 0 12.65625 0", "center 1000000 -1e6 0"), ""},
      {"center just beyond", edited(good, "center 0 12.65625 0", "center 1000000.1 0 0"),
       "line 68: object 0 center: outside -1000000..1000000"},
      {"axis at its shortest", edited(edited(good, "point 1 1 1\n", "point 0 0 1\n"), "point 1 30 1\n", "point 0.001 0 1\n"), ""},
      {"axis ends on one point", edited(good, "point 1 30 1\n", "point 1 1 1\n"),
       "line 13: revolution axis: both ends on one point (closer than 0.001)"},
      {"axis ends closer than the tolerance", edited(good, "point 1 30 1\n", "point 1.0005 1 7\n"),
       "line 13: revolution axis: both ends on one point (closer than 0.001)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    WorldDriver drive(world, window);
    drive.show<MorphScene>();
    drive.dragPoint(*drive.read<MorphScene>().morphPoints[2], 30, 10);
    const std::string before = sessionText(world);
    {
      std::ofstream out("bounds.session", std::ios::binary);
      out << c.text;
    }
    const bool opened = world.openSession("bounds.session");
    if (c.error.empty()) {
      EXPECT_TRUE(opened) << world.statusLine().visibleText();
      continue;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(world.statusLine().visibleText(), "Failed to read file: bounds.session: " + c.error);
    EXPECT_EQ(sessionText(world), before);
  }
}

TEST_F(WorkspaceBoundsTest, TheLongestSessionTheBoundsAllowFitsTheFileLimit) {
  // Every object and patch the bounds allow, every number at its longest text: what the
  // writer can write at most, which the reader must take.
  World world;
  ObjectEditScene& scene = world.scene<ObjectEditScene>();
  ObjectEditScene::State state = scene.state();
  const float longest = -1.00000075e-36f;  // nine digits and a two-digit exponent
  ASSERT_EQ(exactFloatText(longest).size(), kLongestFloatText);
  std::array<Vec3, 16> points;
  points.fill(Vec3(longest, longest, longest));
  auto patches = std::make_shared<const ObjectEditScene::PatchPoints>(
      static_cast<std::size_t>(kMaxScenePatches / kMaxObjects), points);
  state.objects.clear();
  for (long long k = 0; k < kMaxObjects; ++k) {
    ObjectEditScene::ObjectRecord record;
    record.center = Vec3(longest, longest, longest);
    record.uSamples = record.vSamples = 2;
    record.patches = patches;
    state.objects.push_back(record);
  }
  WorkspaceSnapshot workspace = world.captureWorkspace();
  const std::size_t objects = static_cast<std::size_t>(std::distance(
      world.scenes().begin(), std::find_if(world.scenes().begin(), world.scenes().end(), [](const SceneEntry& e) {
        return dynamic_cast<const ObjectEditScene*>(e.scene.get()) != nullptr;
      })));
  workspace.scenes[objects] = makeSnapshot(state);
  // And the curve scenes' curves at their most segments, every point at its longest text.
  for (std::size_t k = 0; k < world.scenes().size(); ++k) {
    if (const auto* revolution = dynamic_cast<const RevolutionScene*>(world.scenes()[k].scene.get())) {
      RevolutionScene::State curves = revolution->state();
      curves.points.assign(static_cast<std::size_t>(3 * kMaxCurveSegments + 1), Vec3(longest, longest, longest));
      curves.points.push_back(Vec3(longest, longest, longest));
      curves.points.push_back(Vec3(longest, 30.0f, longest));  // the axis keeps a length
      workspace.scenes[k] = makeSnapshot(curves);
    }
    if (const auto* coons = dynamic_cast<const CoonsScene*>(world.scenes()[k].scene.get())) {
      CoonsScene::State curves = coons->state();
      curves.segments = {kMaxCurveSegments, kMaxCurveSegments, kMaxCurveSegments, kMaxCurveSegments};
      curves.points.assign(static_cast<std::size_t>(boundaryPointCount(curves.segments)), Vec3(longest, longest, longest));
      workspace.scenes[k] = makeSnapshot(curves);
    }
  }
  workspace.view.cameraPosition = Vec3(longest, longest, longest);
  const std::string text = workspaceText(world.scenes(), workspace);
  EXPECT_LE(text.size(), TextLimits{}.fileBytes);
  // And it reads back whole.
  WorkspaceSnapshot read;
  EXPECT_EQ(readWorkspaceSnapshot(world.scenes(), text, read), "");
}

}  // namespace
