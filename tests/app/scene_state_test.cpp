#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/objects/cube_builder.h"
#include "io/off_writer.h"
#include "io/patch_object_file.h"
#include "io/section_reader.h"
#include "io/section_writer.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "data_files_fixture.h"
#include "world_driver.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A working directory holding the program's own patch files, and a fake 1024 x 768 window.
class SceneStateTest : public DataFilesFixture {
 protected:
  SceneStateTest() : DataFilesFixture("scene_state_test") {}
};

// Geometry is compared as this text, so two scenes count as equal when their exported files would
// match character for character.
std::string offText(const std::vector<const TriangleMesh*>& meshes) {
  std::ostringstream out;
  OffWriter::write(out, meshes);
  return out.str();
}

// What each write button would write, in tab order.
std::vector<std::string> writtenFiles(World& world) {
  std::vector<std::string> files;
  for (const SceneEntry& entry : world.scenes()) {
    entry.scene->applyPendingRebuild();
    files.push_back(offText(entry.scene->exportMeshes()));
  }
  return files;
}

// The items of one scene's section for `state`.
std::string sectionText(const Scene& scene, const SceneSnapshot& state) {
  std::ostringstream out;
  SectionWriter writer(out);
  scene.writeState(writer, state);
  return out.str();
}

// Reads one scene's section; null with `error` set on failure.
SnapshotPtr readSection(const Scene& scene, const std::string& text, std::string& error) {
  std::istringstream in(text);
  SectionReader reader(in);
  SnapshotPtr state = scene.readState(reader);
  error = reader.error();
  // Text left over after the section sets `error`, while the state that was read is still
  // returned.
  if (state && !reader.atEnd("after the section")) error = reader.error();
  return state;
}

// The joint rule of a curve scene; Free for the scenes without curve joints.
JointRule jointRuleOf(const Scene& scene) {
  // The cast gives null for a scene that is no CurveEditorScene, so callers can loop over all four
  // tabs without telling them apart.
  const auto* curves = dynamic_cast<const CurveEditorScene*>(&scene);
  return curves ? curves->jointRule : JointRule::Free;
}

// The edits of today's version-1 fixture (tests/app/data/version1.session, written by the
// program before the scenes kept their view state), done again on a live world.
void editAsTheFixture(World& world) {
  RevolutionScene& revolution = world.scene<RevolutionScene>();
  revolution.controlPoints[2]->position.y += 5.25f;
  revolution.sliceAngle = 25;
  // The setting and the slider's knob are separate fields. A change made without the mouse has to
  // set both, here and in the edits below.
  revolution.sliceSlider.fraction = 0.37f;
  revolution.rebuildRequested = true;
  // Carries out the rebuild requested just above, so the mesh already follows the new settings.
  revolution.update();
  CoonsScene& coons = world.scene<CoonsScene>();
  coons.points[3]->position.x += 4.5f;
  coons.uSamples = 15;
  coons.uSlider.fraction = 0.1f;
  coons.rebuildRequested = true;
  coons.update();
  ObjectEditScene& objects = world.scene<ObjectEditScene>();
  objects.objects[1]->rotateY(33.0f);
  objects.objects[1]->retessellate();
  MorphScene& morph = world.scene<MorphScene>();
  morph.morphPoints[3]->position.x += 10.0f;
  // The order matters: the moved point is taken into the morph targets first, and the morph is
  // then applied to the teapot from them.
  morph.captureMorphTargets();
  morph.morphed.apply(*morph.teapot);
}

// One change of each scene's edits and one of its view state.
struct SceneCase {
  std::size_t tab;
  std::function<void(World&)> edit;
  std::function<void(WorldDriver&)> changeView;  // through the scene's buttons where it has them
};

std::vector<SceneCase> sceneCases() {
  return {
      {tabOf<RevolutionScene>(),
       [](World& w) {
         RevolutionScene& s = w.scene<RevolutionScene>();
         s.controlPoints[4]->position.x += 2.5f;
         s.axisEnd->position.z -= 1.0f;
         s.curveSamples = 62;
         s.samplesSlider.fraction = 0.75f;
         s.rebuildRequested = true;
       },
       [](WorldDriver& d) {
         d.show<RevolutionScene>();
         d.click(&RevolutionScene::edgesButton);
         d.toggleSmoothShading();
         d.showAnalysisView<RevolutionScene>(AnalysisView::GaussianCurvature);
         d.useJointRule<RevolutionScene>(JointRule::Mirrored);
       }},
      {tabOf<CoonsScene>(),
       [](World& w) {
         CoonsScene& s = w.scene<CoonsScene>();
         s.points[12]->position.y += 7.0f;
         s.vSamples = 55;
         s.vSlider.fraction = 0.5f;
         s.rebuildRequested = true;
       },
       [](WorldDriver& d) {
         d.show<CoonsScene>();
         d.click(&CoonsScene::facesButton);
         d.click(&CoonsScene::showSurfaceButton);
         d.click(&CoonsScene::editLeftButton);
         d.showAnalysisView<CoonsScene>(AnalysisView::Zebra);
         d.useJointRule<CoonsScene>(JointRule::Aligned);
       }},
      {tabOf<ObjectEditScene>(),
       [](World& w) {
         ObjectEditScene& s = w.scene<ObjectEditScene>();
         s.objects[2]->translate(3.0f, -1.0f, 0.5f);
         s.objects[2]->retessellate();
         s.objects.pop_front();
         s.addObject(buildCube(w.camera()));
       },
       [](WorldDriver& d) {
         d.show<ObjectEditScene>();
         d.click(&ObjectEditScene::scaleButton);
         d.click(&ObjectEditScene::controlPointsButton);
         d.showAnalysisView<ObjectEditScene>(AnalysisView::MeanCurvature);
       }},
      {tabOf<MorphScene>(),
       [](World& w) {
         MorphScene& s = w.scene<MorphScene>();
         s.morphPoints[6]->position.y += 12.0f;
         s.captureMorphTargets();
         s.morphed.apply(*s.teapot);
       },
       [](WorldDriver& d) {
         d.show<MorphScene>();
         d.click(&MorphScene::edgesButton);
         d.toggleSmoothShading();
         d.showAnalysisView<MorphScene>(AnalysisView::Zebra);
       }},
  };
}

TEST_F(SceneStateTest, EachSceneRoundTripsItsStateThroughItsSection) {
  for (const SceneCase& c : sceneCases()) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    World edited;
    World fresh;
    const SnapshotPtr start = edited.sceneOf(c.tab).captureState();
    c.edit(edited);
    WorldDriver editedDriver(edited, window);
    c.changeView(editedDriver);
    Scene& scene = edited.sceneOf(c.tab);
    const SnapshotPtr state = scene.captureState();
    // Compare: the edits differ from the start, the view alone does not count.
    EXPECT_FALSE(scene.sameEdits(*state, *start));
    EXPECT_TRUE(scene.sameEdits(*state, *state));
    World viewOnly;
    WorldDriver viewOnlyDriver(viewOnly, window);
    c.changeView(viewOnlyDriver);
    EXPECT_TRUE(scene.sameEdits(*viewOnly.sceneOf(c.tab).captureState(), *start));

    // Write, read back into another world's scene, apply, capture: the same section and the
    // same files.
    const std::string text = sectionText(scene, *state);
    Scene& other = fresh.sceneOf(c.tab);
    std::string error;
    const SnapshotPtr read = readSection(other, text, error);
    ASSERT_TRUE(read) << error;
    other.applyState(*read, ApplyScope::Everything);
    const SnapshotPtr again = other.captureState();
    EXPECT_TRUE(other.sameEdits(*again, *state));
    EXPECT_EQ(sectionText(other, *again), text);
    EXPECT_EQ(writtenFiles(fresh)[static_cast<std::size_t>(c.tab)],
              writtenFiles(edited)[static_cast<std::size_t>(c.tab)]);
    EXPECT_EQ(other.smoothShading, scene.smoothShading);
    EXPECT_EQ(other.analysisView, scene.analysisView);
    EXPECT_EQ(jointRuleOf(other), jointRuleOf(scene));
    EXPECT_EQ(other.editorPose().has_value(), scene.editorPose().has_value());

    // Applying the edits only keeps the view state of the scene applied to.
    World plain;
    Scene& kept = plain.sceneOf(c.tab);
    const std::string viewBefore = sectionText(kept, *kept.captureState());
    kept.applyState(*state, ApplyScope::EditsOnly);
    EXPECT_TRUE(kept.sameEdits(*kept.captureState(), *state));
    EXPECT_FALSE(kept.smoothShading);
    EXPECT_EQ(kept.analysisView, AnalysisView::Shaded);
    EXPECT_EQ(jointRuleOf(kept), JointRule::Free);
    EXPECT_FALSE(kept.editorPose().has_value());
    EXPECT_NE(sectionText(kept, *kept.captureState()), viewBefore);
  }
}

// Each setting's range comes from the scene's own slider table: one past either end of the
// slider is refused, with the slider's range in the message.
TEST_F(SceneStateTest, ReadingRefusesSettingsOutsideTheScenesOwnSliders) {
  World world;
  const WorldDriver drive(world, window);
  const struct {
    std::size_t tab;
    const char* keyword;
    const Slider* slider;
    const char* item;
  } cases[] = {
      {tabOf<RevolutionScene>(), "samples", &drive.read<RevolutionScene>().samplesSlider, "revolution samples"},
      {tabOf<RevolutionScene>(), "rotation", &drive.read<RevolutionScene>().rotationSlider, "revolution rotation"},
      {tabOf<RevolutionScene>(), "slice", &drive.read<RevolutionScene>().sliceSlider, "revolution slice"},
      {tabOf<CoonsScene>(), "u", &drive.read<CoonsScene>().uSlider, "coons u"},
      {tabOf<CoonsScene>(), "v", &drive.read<CoonsScene>().vSlider, "coons v"},
      {tabOf<ObjectEditScene>(), "u", &drive.read<ObjectEditScene>().uSlider, "objects u"},
      {tabOf<ObjectEditScene>(), "v", &drive.read<ObjectEditScene>().vSlider, "objects v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const Scene& scene = world.sceneOf(c.tab);
    const std::string text = sectionText(scene, *scene.captureState());
    const std::string range = std::to_string(c.slider->minValue) + ".." + std::to_string(c.slider->maxValue);
    for (const int value : {c.slider->minValue - 1, c.slider->maxValue + 1, c.slider->minValue, c.slider->maxValue}) {
      // The setting's line, whatever value it holds, with `value` instead.
      const std::size_t at = text.find("\n" + std::string(c.keyword) + " ") + 1;
      const std::size_t valueStart = at + std::string(c.keyword).size() + 1;
      std::string changed = text;
      changed.replace(valueStart, text.find(' ', valueStart) - valueStart, std::to_string(value));
      std::string error;
      const SnapshotPtr read = readSection(scene, changed, error);
      if (value < c.slider->minValue || value > c.slider->maxValue) {
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(std::string(c.item) + ": out of range " + range), std::string::npos) << error;
      } else {
        EXPECT_TRUE(read) << error;
      }
    }
  }
}

// The value a saved field holds in `state`, as text, for comparing states field by field.
template <typename State>
std::string fieldText(const SavedField<State>& field, const State& state) {
  if (const auto* flag = std::get_if<bool State::*>(&field.member)) return std::to_string(state.**flag);
  if (const auto* number = std::get_if<int State::*>(&field.member)) return std::to_string(state.**number);
  const SliderSetting& setting = state.*std::get<SliderSetting State::*>(field.member);
  return std::to_string(setting.value) + " " + exactFloatText(setting.fraction);
}

// `state` with `field` moved off its value, within its range.
template <typename State>
State withFieldChanged(const SavedField<State>& field, State state) {
  if (const auto* flag = std::get_if<bool State::*>(&field.member)) {
    state.**flag = !(state.**flag);
  } else if (const auto* number = std::get_if<int State::*>(&field.member)) {
    state.**number = state.**number == field.range.maxValue ? field.range.minValue : field.range.maxValue;
  } else {
    SliderSetting& setting = state.*std::get<SliderSetting State::*>(field.member);
    setting.value = setting.value == field.range.maxValue ? field.range.minValue : field.range.maxValue;
    setting.fraction = 0.25f;
  }
  return state;
}

// Every saved field of one scene: changed alone, it reads back as captured and applies as its
// kind says (an edit always, view state only when everything is applied); a file with the
// field one past either end of its range is refused with the field's name and range.
template <typename SceneType>
void checkEverySavedField(World& world) {
  using State = typename SceneType::State;
  SceneType& scene = world.scene<SceneType>();
  const State start = scene.state();
  ASSERT_FALSE(SceneType::savedFields().empty());
  for (const SavedField<State>& field : SceneType::savedFields()) {
    const std::string item = std::string(scene.sectionName()) + " " + field.name;
    SCOPED_TRACE(item);
    const State changed = withFieldChanged(field, start);
    ASSERT_NE(fieldText(field, changed), fieldText(field, start));
    const SnapshotPtr captured = makeSnapshot(changed);
    const std::string text = sectionText(scene, *captured);

    std::string error;
    const SnapshotPtr read = readSection(scene, text, error);
    ASSERT_TRUE(read) << error;
    for (const SavedField<State>& each : SceneType::savedFields())
      EXPECT_EQ(fieldText(each, stateOf<State>(*read)), fieldText(each, changed)) << each.name;
    EXPECT_EQ(sectionText(scene, *read), text);
    EXPECT_EQ(scene.sameEdits(*read, *makeSnapshot(start)), field.kind == FieldKind::View);

    for (const ApplyScope scope : {ApplyScope::Everything, ApplyScope::EditsOnly}) {
      World other;
      SceneType& target = other.scene<SceneType>();
      target.apply(stateOf<State>(*read), scope);
      const bool taken = scope == ApplyScope::Everything || field.kind == FieldKind::Edit;
      EXPECT_EQ(fieldText(field, target.state()), fieldText(field, taken ? changed : start))
          << (scope == ApplyScope::Everything ? "everything" : "edits only");
    }

    // One past either end, in the field's line of the section.
    const std::string keyAt = "\n" + std::string(field.name) + " ";
    const std::size_t lineAt = ("\n" + text).find(keyAt);
    ASSERT_NE(lineAt, std::string::npos);
    const std::size_t valueAt = lineAt + keyAt.size() - 1;
    const std::size_t valueEnd = text.find_first_of(" \n", valueAt);
    const std::string range = std::to_string(field.range.minValue) + ".." + std::to_string(field.range.maxValue);
    for (const int value : {field.range.minValue - 1, field.range.maxValue + 1}) {
      std::string bad = text;
      bad.replace(valueAt, valueEnd - valueAt, std::to_string(value));
      EXPECT_FALSE(readSection(scene, bad, error)) << value;
      EXPECT_NE(error.find(item + ": out of range " + range), std::string::npos) << error;
    }
  }
}

TEST_F(SceneStateTest, EverySavedFieldOfEverySceneReadsBackAndIsRefusedPastItsRange) {
  World world;
  checkEverySavedField<RevolutionScene>(world);
  checkEverySavedField<CoonsScene>(world);
  checkEverySavedField<ObjectEditScene>(world);
  checkEverySavedField<MorphScene>(world);
}

// The analysis view and the joint rule are optional items of the scene's own section: a
// number out of range is refused with the section's name, and a section without the item
// (written before the scenes saved it) reads as shaded and free.
TEST_F(SceneStateTest, AnalysisViewAndJointRuleAreCheckedAndOptional) {
  World world;
  WorldDriver drive(world, window);
  drive.showAnalysisView<RevolutionScene>(AnalysisView::Zebra);
  drive.useJointRule<RevolutionScene>(JointRule::Mirrored);
  drive.showAnalysisView<CoonsScene>(AnalysisView::MeanCurvature);
  drive.useJointRule<CoonsScene>(JointRule::Aligned);
  drive.showAnalysisView<ObjectEditScene>(AnalysisView::GaussianCurvature);
  drive.showAnalysisView<MorphScene>(AnalysisView::Zebra);
  const struct {
    std::size_t tab;
    const char* keyword;
    const char* item;
    int outOfRange;
    const char* range;
  } cases[] = {
      {tabOf<RevolutionScene>(), "analysis", "revolution analysis", 4, "0..3"},
      {tabOf<RevolutionScene>(), "joints", "revolution joints", 4, "0..3"},
      {tabOf<CoonsScene>(), "analysis", "coons analysis", -1, "0..3"},
      {tabOf<CoonsScene>(), "joints", "coons joints", -1, "0..3"},
      {tabOf<ObjectEditScene>(), "analysis", "objects analysis", 4, "0..3"},
      {tabOf<MorphScene>(), "analysis", "morph analysis", 4, "0..3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const Scene& scene = world.sceneOf(c.tab);
    const std::string text = sectionText(scene, *scene.captureState());
    const std::size_t at = text.find("\n" + std::string(c.keyword) + " ") + 1;
    ASSERT_NE(at, 0u) << text;
    const std::size_t lineEnd = text.find('\n', at) + 1;

    std::string changed = text;
    changed.replace(at, lineEnd - at, std::string(c.keyword) + " " + std::to_string(c.outOfRange) + "\n");
    std::string error;
    EXPECT_FALSE(readSection(scene, changed, error));
    EXPECT_NE(error.find(std::string(c.item) + ": out of range " + c.range), std::string::npos) << error;

    std::string without = text;
    without.erase(at, lineEnd - at);
    const SnapshotPtr read = readSection(scene, without, error);
    ASSERT_TRUE(read) << error;
    World fresh;
    Scene& other = fresh.sceneOf(c.tab);
    other.analysisView = AnalysisView::GaussianCurvature;
    other.applyState(*read, ApplyScope::Everything);
    if (std::string(c.keyword) == "analysis") {
      EXPECT_EQ(other.analysisView, AnalysisView::Shaded);
      EXPECT_EQ(jointRuleOf(other), jointRuleOf(scene));
    } else {
      EXPECT_EQ(other.analysisView, scene.analysisView);
      EXPECT_EQ(jointRuleOf(other), JointRule::Free);
    }
  }
}

// The colour ranges set with [ and ] are saved with the view, as "ranges H K" after the
// view's item, and only when one is set: a section at the defaults is as it always was, and
// one without the item (of an earlier program) reads as automatic.
TEST_F(SceneStateTest, CurvatureRangesAreSavedWithTheViewOnlyWhenSet) {
  World world;
  for (const std::size_t tab : {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()}) {
    SCOPED_TRACE(static_cast<int>(tab));
    Scene& scene = world.sceneOf(tab);
    const std::string plain = sectionText(scene, *scene.captureState());
    EXPECT_EQ(plain.find("ranges"), std::string::npos) << plain;

    scene.curvatureRanges = CurvatureRanges{0.125f, 0.0f};
    const std::string set = sectionText(scene, *scene.captureState());
    const std::size_t at = set.find("\nranges 0.125 0\n");
    ASSERT_NE(at, std::string::npos) << set;
    EXPECT_EQ(set.rfind("\nanalysis ", at), set.rfind('\n', at - 1)) << "right after the view";
    // Everything else as without it.
    std::string withoutRanges = set;
    withoutRanges.erase(at, std::string("\nranges 0.125 0").size());
    EXPECT_EQ(withoutRanges, plain);

    std::string error;
    const SnapshotPtr read = readSection(scene, set, error);
    ASSERT_TRUE(read) << error;
    World fresh;
    Scene& other = fresh.sceneOf(tab);
    other.applyState(*read, ApplyScope::Everything);
    EXPECT_EQ(other.curvatureRanges, (CurvatureRanges{0.125f, 0.0f}));
    // A view setting, not an edit.
    EXPECT_TRUE(scene.sameEdits(*read, *fresh.sceneOf(tab).captureState()));

    const SnapshotPtr old = readSection(scene, plain, error);
    ASSERT_TRUE(old) << error;
    other.applyState(*old, ApplyScope::Everything);
    EXPECT_EQ(other.curvatureRanges, CurvatureRanges{});

    for (const char* bad : {"ranges -1 0", "ranges 0 inf", "ranges 0"}) {
      std::string changed = set;
      changed.replace(at + 1, std::string("ranges 0.125 0").size(), bad);
      EXPECT_FALSE(readSection(scene, changed, error)) << bad;
    }
    scene.curvatureRanges = CurvatureRanges{};
  }
}

// The C and J keys change no edit: undoing the edit before them keeps the view and the rule.
TEST_F(SceneStateTest, UndoLeavesTheAnalysisViewAndTheJointRule) {
  for (const SceneCase& c : sceneCases()) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    World world;
    world.selectTab(c.tab);
    const std::string before = writtenFiles(world)[static_cast<std::size_t>(c.tab)];
    c.edit(world);
    world.recordSceneChange(c.tab);
    world.cycleAnalysisView();
    world.cycleJointRule();
    // This must find nothing to record. If either key had made a step, the undo below would take
    // back that step and leave the edit in place.
    world.recordFinishedChanges();
    Scene& scene = world.activeScene();
    const AnalysisView view = scene.analysisView;
    const JointRule rule = jointRuleOf(scene);
    // One press leads from Shaded to Zebra, so the view is known to differ from the default before
    // the undo.
    ASSERT_EQ(view, AnalysisView::Zebra);
    ASSERT_TRUE(world.undoActiveScene());
    EXPECT_EQ(writtenFiles(world)[static_cast<std::size_t>(c.tab)], before);
    EXPECT_EQ(scene.analysisView, view);
    EXPECT_EQ(jointRuleOf(scene), rule);
    // The edit was the only step, so the history must now be empty.
    EXPECT_FALSE(world.undoActiveScene());
  }
}

// A session written before the scenes kept their view state (version 1, today's code before
// the change) opens, and the scenes write what the program that saved it wrote.
TEST_F(SceneStateTest, AFileOfTheFirstVersionStillOpens) {
  std::filesystem::copy_file(std::string(WORKBENCH_TESTS_DIR) + "/app/data/version1.session", "old.session");
  std::ifstream header("old.session");
  std::string first;
  std::getline(header, first);
  ASSERT_EQ(first, "workbench-session 1");

  World saved;
  editAsTheFixture(saved);
  World reopened;
  for (const SceneEntry& entry : reopened.scenes()) entry.scene->analysisView = AnalysisView::Zebra;
  WorldDriver drive(reopened, window);
  drive.useJointRule<RevolutionScene>(JointRule::Mirrored);
  drive.useJointRule<CoonsScene>(JointRule::Aligned);
  ASSERT_TRUE(reopened.openSession("old.session")) << reopened.statusLine().visibleText();
  EXPECT_EQ(writtenFiles(reopened), writtenFiles(saved));
  for (const SceneEntry& entry : reopened.scenes()) {
    EXPECT_EQ(entry.scene->analysisView, AnalysisView::Shaded);
    EXPECT_EQ(jointRuleOf(*entry.scene), JointRule::Free);
  }
  EXPECT_EQ(reopened.activeTab(), tabOf<CoonsScene>());
  EXPECT_EQ(reopened.camera().position, Vec3(1.5f, -20.25f, 33.0f));
  EXPECT_FALSE(reopened.activeScene().editorPose().has_value());
  EXPECT_FALSE(reopened.camera().locked);
}

// The world of the version-2 fixture (tests/app/data/version2.session, written by the
// program whose scenes keep their view state): the version-1 edits, one view change in each
// scene, the morph tab and a camera of its own.
void editAsTheSecondFixture(World& world, FakeWindow& window) {
  editAsTheFixture(world);
  WorldDriver driver(world, window);
  for (const SceneCase& c : sceneCases()) c.changeView(driver);
  world.selectTab(tabOf<MorphScene>());
  world.camera().position = Vec3(-4.5f, 12.0f, 60.25f);
  world.camera().yaw = 101.5f;
  world.camera().pitch = -22.0f;
}

std::string fileText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A session of the second version opens as it was saved: the same files, the same view
// state, and written again it is the same bytes under the third version's header (its curves
// have the two segments a file without counts means, so no count is written).
TEST_F(SceneStateTest, AFileOfTheSecondVersionStillOpens) {
  const std::string fixture = fileText(std::string(WORKBENCH_TESTS_DIR) + "/app/data/version2.session");
  const std::string header = "workbench-session 2";
  ASSERT_EQ(fixture.substr(0, fixture.find('\n')), header);
  std::ofstream("old.session", std::ios::binary) << fixture;
  const std::string rewritten = "workbench-session 3" + fixture.substr(header.size());

  World saved;
  editAsTheSecondFixture(saved, window);
  World reopened;
  ASSERT_TRUE(reopened.openSession("old.session")) << reopened.statusLine().visibleText();
  EXPECT_EQ(writtenFiles(reopened), writtenFiles(saved));
  EXPECT_EQ(workspaceText(reopened.scenes(), reopened.captureWorkspace()), rewritten);
  EXPECT_EQ(workspaceText(saved.scenes(), saved.captureWorkspace()), rewritten);
  EXPECT_EQ(reopened.activeTab(), tabOf<MorphScene>());
  EXPECT_TRUE(reopened.activeScene().smoothShading);
}

// The sections of a session are independent: moved, missing or unknown, the file opens, with
// one console line saying what was taken otherwise than as written.
TEST_F(SceneStateTest, SessionsWithSectionsMovedMissingOrUnknownOpenWithALine) {
  const std::string fixture = fileText(std::string(WORKBENCH_TESTS_DIR) + "/app/data/version2.session");
  const auto sectionAt = [&fixture](const std::string& name) { return fixture.find("\n" + name + "\n") + 1; };
  const std::size_t coonsAt = sectionAt("coons");
  const std::size_t objectsAt = sectionAt("objects");
  const std::size_t morphAt = sectionAt("morph");
  const std::size_t endAt = fixture.rfind("end\n");
  const std::string head = fixture.substr(0, sectionAt("revolution"));
  const std::string revolution = fixture.substr(head.size(), coonsAt - head.size());
  const std::string coons = fixture.substr(coonsAt, objectsAt - coonsAt);
  const std::string objects = fixture.substr(objectsAt, morphAt - objectsAt);
  const std::string morph = fixture.substr(morphAt, endAt - morphAt);
  const int morphLine = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 1;
  // A section of a later program, between two of ours.
  const std::string lathe = "lathe\nturns 3 0.5\nfaces 1\n";
  const int latheLine = static_cast<int>(std::count(fixture.begin(), fixture.begin() + static_cast<long>(morphAt), '\n')) + 1;

  World fresh;
  const struct {
    const char* name;
    std::string text;
    bool coonsAtDefaults;  // else every scene as saved
    std::string line;      // the console line after the file's name
  } cases[] = {
      {"reordered", head + morph + revolution + coons + objects + "end\n", false,
       "line " + std::to_string(morphLine + static_cast<int>(std::count(morph.begin(), morph.end(), '\n'))) +
           ": section \"revolution\" comes after \"morph\": sections are read in any order"},
      {"one missing", head + revolution + objects + morph + "end\n", true,
       "no \"coons\" section: its defaults are used"},
      {"one unknown", head + revolution + coons + objects + lathe + morph + "end\n", false,
       "line " + std::to_string(latheLine) + ": unknown section \"lathe\" skipped"},
  };
  World saved;
  editAsTheSecondFixture(saved, window);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream("changed.session", std::ios::binary) << c.text;
    World reopened;
    testing::internal::CaptureStdout();
    const bool opened = reopened.openSession("changed.session");
    const std::string console = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened) << reopened.statusLine().visibleText();
    EXPECT_EQ(console, "changed.session: " + c.line + "\n");
    for (std::size_t k = 0; k < reopened.scenes().size(); ++k) {
      const Scene& scene = *reopened.scenes()[k].scene;
      const bool defaults = c.coonsAtDefaults && std::string(scene.sectionName()) == "coons";
      const Scene& expected = *(defaults ? fresh : saved).scenes()[k].scene;
      EXPECT_EQ(sectionText(scene, *scene.captureState()), sectionText(expected, *expected.captureState()))
          << scene.sectionName();
    }
    EXPECT_EQ(reopened.activeTab(), tabOf<MorphScene>());
  }
}

TEST_F(SceneStateTest, OpeningIsOneUndoStepInEveryScene) {
  World world;
  world.saveSession("start.session");
  world.finishWrites();
  ASSERT_EQ(world.statusLine().visibleText(), "Saved start.session");
  for (const SceneCase& c : sceneCases()) c.edit(world);
  for (std::size_t tab : {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()}) world.recordSceneChange(tab);
  const std::vector<std::string> beforeOpen = writtenFiles(world);
  const std::vector<std::string> saved = writtenFiles(*std::make_unique<World>());
  ASSERT_NE(beforeOpen, saved);

  ASSERT_TRUE(world.openSession("start.session"));
  EXPECT_EQ(writtenFiles(world), saved);
  EXPECT_EQ(world.sessionFile(), "start.session");
  // Undo in each scene brings back its work from before the open; redo the open again.
  for (std::size_t tab : {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()}) {
    SCOPED_TRACE(static_cast<int>(tab));
    world.selectTab(tab);
    ASSERT_TRUE(world.undoActiveScene());
    EXPECT_EQ(writtenFiles(world)[static_cast<std::size_t>(tab)], beforeOpen[static_cast<std::size_t>(tab)]);
    ASSERT_TRUE(world.redoActiveScene());
    EXPECT_EQ(writtenFiles(world)[static_cast<std::size_t>(tab)], saved[static_cast<std::size_t>(tab)]);
    ASSERT_TRUE(world.undoActiveScene());
  }
  EXPECT_EQ(writtenFiles(world), beforeOpen);
}

TEST_F(SceneStateTest, OpeningClosesAnOpenEditorAndUnlocksTheCamera) {
  World world;
  world.selectTab(tabOf<CoonsScene>());
  world.saveSession("viewing.session");
  world.finishWrites();
  ASSERT_EQ(world.statusLine().visibleText(), "Saved viewing.session");
  WorldDriver drive(world, window);
  const CoonsScene& coons = drive.read<CoonsScene>();
  drive.click(&CoonsScene::editRightButton);
  drive.tickUntilStill();
  ASSERT_TRUE(world.camera().locked);

  ASSERT_TRUE(world.openSession("viewing.session"));
  EXPECT_FALSE(coons.editing());
  EXPECT_FALSE(coons.buttonPressed(coons.editRightButton));
  EXPECT_FALSE(world.cameraFlying());
  world.update();
  EXPECT_FALSE(world.camera().locked);
  const Vec3 at = world.camera().position;
  world.pressArrowKey(GLUT_KEY_UP);
  world.update();
  EXPECT_NE(world.camera().position, at);
}

// Saved inside an editor, the workspace reopens inside it, and closing it flies back to the
// view from before it was opened.
TEST_F(SceneStateTest, ASaveInsideAnEditorReopensInsideIt) {
  const CameraPose userView{{-30.0f, 40.0f, -200.0f}, 70.0f, -10.0f};
  const struct {
    std::size_t tab;
    std::function<void(WorldDriver&)> open;
    std::function<void(WorldDriver&)> close;
  } cases[] = {
      {tabOf<RevolutionScene>(), [](WorldDriver& d) { d.click(&RevolutionScene::editCurveButton); },
       [](WorldDriver& d) { d.click(&RevolutionScene::editCurveButton); }},
      {tabOf<CoonsScene>(), [](WorldDriver& d) { d.click(&CoonsScene::editTopButton); },
       [](WorldDriver& d) { d.click(&CoonsScene::editTopButton); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    World world;
    WorldDriver drive(world, window);
    world.selectTab(c.tab);
    placeCamera(world.camera(), userView);
    c.open(drive);
    for (int k = 0; k < 300 && world.cameraFlying(); ++k) world.update();
    const std::optional<CameraPose> editor = world.activeScene().editorPose();
    ASSERT_TRUE(editor);
    world.saveSession("editing.session");
    world.finishWrites();
    ASSERT_EQ(world.statusLine().visibleText(), "Saved editing.session");

    World reopened;
    WorldDriver driveReopened(reopened, window);
    ASSERT_TRUE(reopened.openSession("editing.session"));
    ASSERT_EQ(reopened.activeTab(), c.tab);
    ASSERT_TRUE(reopened.activeScene().editorPose());
    EXPECT_EQ(reopened.camera().position, editor->position);
    EXPECT_TRUE(reopened.camera().locked);
    c.close(driveReopened);
    for (int k = 0; k < 300 && reopened.cameraFlying(); ++k) reopened.update();
    EXPECT_FALSE(reopened.activeScene().editorPose());
    EXPECT_EQ(reopened.camera().position, userView.position);
    EXPECT_EQ(reopened.camera().yaw, userView.yaw);
    EXPECT_EQ(reopened.camera().pitch, userView.pitch);
    EXPECT_FALSE(reopened.camera().locked);
  }
}

TEST_F(SceneStateTest, SmoothShadingIsSaved) {
  World world;
  world.selectTab(tabOf<MorphScene>());
  world.toggleSmoothShading();
  world.saveSession("smooth.session");
  world.finishWrites();
  ASSERT_EQ(world.statusLine().visibleText(), "Saved smooth.session");
  World reopened;
  ASSERT_TRUE(reopened.openSession("smooth.session"));
  const WorldDriver drive(reopened, window);
  EXPECT_TRUE(drive.state<MorphScene>().smoothShading);
  EXPECT_FALSE(drive.state<RevolutionScene>().smoothShading);
}

// 30 teapots at 30 x 30 samples: at least 200 steps of slider clicks and object moves come
// back, while the history keeps one copy of each object's patches that no step changed.
TEST_F(SceneStateTest, UndoKeepsTwoHundredStepsOfThirtyLargeObjectsInBoundedMemory) {
  World world;
  world.selectTab(tabOf<ObjectEditScene>());
  ObjectEditScene& scene = world.scene<ObjectEditScene>();
  scene.objects.clear();
  scene.uSamples = scene.vSamples = 30;
  for (int k = 0; k < 30; ++k) {
    auto teapot = loadPatchObject("new_teapot.bcbpf", world.camera());
    teapot->rotateX(90.0f);
    scene.addObject(std::move(teapot));
  }
  world.resetHistories();
  const SnapshotPtr start = scene.captureState();
  const int startVertices = scene.vertexCount();

  // A whole copy of every object's patches, for comparison.
  std::size_t patchBytes = 0;
  for (const auto& object : scene.objects) patchBytes += object->patches.size() * sizeof(std::array<Vec3, 16>);

  // Slider clicks through the window (each re-samples all 30 objects), then moves of one
  // object at a time.
  const int y = 768 - (scene.vSlider.bottom + scene.vSlider.height / 2);
  for (int k = 0; k < 10; ++k) {
    const int x = scene.vSlider.left + (k % 2 == 0 ? 20 : scene.vSlider.width - 2);
    world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    world.update();
  }
  for (int k = 0; k < 200; ++k) {
    PatchObject& object = *scene.objects[static_cast<std::size_t>(k % 30)];
    object.translate(1.0f, 0.0f, 0.5f);
    object.retessellate();
    ++scene.finishedChanges;
    world.recordFinishedChanges();
  }
  const SceneHistory& history = world.historyOf(tabOf<ObjectEditScene>());
  EXPECT_EQ(history.undoSteps(), 210u);
  // The bound: 4 MiB, where 210 whole copies would take more than 35 MiB.
  EXPECT_GT(210 * patchBytes, 35u << 20);
  EXPECT_LT(history.bytes(), 4u << 20);
  EXPECT_EQ(history.droppedSteps(), 0u);

  int undone = 0;
  while (world.undoActiveScene()) ++undone;
  EXPECT_EQ(undone, 210);
  EXPECT_TRUE(scene.sameEdits(*scene.captureState(), *start));
  EXPECT_EQ(scene.vertexCount(), startVertices);
}

TEST_F(SceneStateTest, CtrlSAndCtrlOUseTheFileOfTheLastOpen) {
  World world;
  StartOptions options;
  options.sessionFile = "mine.session";  // not there yet
  testing::internal::CaptureStdout();
  world.startFrom(options);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(world.sessionFile(), "mine.session");
  EXPECT_TRUE(world.pressCommandKey(19));
  world.finishWrites();
  EXPECT_EQ(world.statusLine().visibleText(), "Saved mine.session");
  EXPECT_TRUE(std::filesystem::exists("mine.session"));
  EXPECT_FALSE(std::filesystem::exists("workbench.session"));
  EXPECT_TRUE(world.pressCommandKey(15));
  EXPECT_EQ(world.statusLine().visibleText(), "Opened mine.session");

  // A file named that is there but cannot be read is never written over.
  {
    std::ofstream out("broken.session");
    out << "not a session\n";
  }
  World other;
  options.sessionFile = "broken.session";
  testing::internal::CaptureStdout();
  other.startFrom(options);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(other.sessionFile(), "workbench.session");
}

}  // namespace
