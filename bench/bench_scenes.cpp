/*
 * Builds a world on one of four scenes and hands out that scene's meshes and display settings for
 * timing. makeWorld sizes the window, selects the tab, optionally raises the settings through
 * button clicks and slider values, then runs one update. sceneMeshes and sceneDisplay read from
 * the finished world, and drawSceneMeshes draws what they return. The same scene number, 0 to 3,
 * selects the entry or branch throughout.
 */
#include "bench_scenes.h"

#include "render/mesh_drawing.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include <GL/freeglut.h>

namespace bench {

const char* const kSceneNames[4] = {"revolution", "Coons", "objects", "morph"};

namespace {

constexpr int kWindowHeight = 768;
// Indexed by scene number without a range check, so the order must match kSceneNames and the cases
// in makeWorld.
const std::size_t kSceneTabs[] = {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()};

// A left click in the middle of `button`, delivered as the window would.
void click(World& world, const Button& button) {
  const int x = button.left + button.width / 2;
  // Buttons are measured from the bottom of the window and mouse events from the top, so y is
  // flipped: bottom 100 and height 20 give 768 - 110 = 658. This holds only while the world is
  // reshaped to kWindowHeight.
  const int y = kWindowHeight - (button.bottom + button.height / 2);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

// Sets a slider's value as a drag to its far end would, marker included.
void setSlider(Slider& slider, int& setting, int value) {
  setting = value;
  slider.placeAt(value);
}

}  // namespace

std::unique_ptr<World> makeWorld(int scene, bool heaviest) {
  auto world = std::make_unique<World>();
  world->onReshape(1024, kWindowHeight);
  world->selectTab(kSceneTabs[scene]);
  if (heaviest) {
    switch (scene) {
      case 0: {
        RevolutionScene& s = world->scene<RevolutionScene>();
        click(*world, s.edgesButton);
        setSlider(s.samplesSlider, s.curveSamples, 80);
        setSlider(s.rotationSlider, s.rotationAngle, 360);
        setSlider(s.sliceSlider, s.sliceAngle, 5);
        // setSlider only stores the value and moves the marker, so the rebuild has to be requested
        // here, before the update at the end.
        s.rebuildRequested = true;
        break;
      }
      case 1: {
        CoonsScene& s = world->scene<CoonsScene>();
        click(*world, s.edgesButton);
        setSlider(s.uSlider, s.uSamples, 100);
        setSlider(s.vSlider, s.vSamples, 100);
        s.rebuildRequested = true;
        break;
      }
      case 2: {
        ObjectEditScene& s = world->scene<ObjectEditScene>();
        click(*world, s.edgesButton);
        setSlider(s.uSlider, s.uSamples, 30);
        setSlider(s.vSlider, s.vSamples, 30);
        s.samplesChanged = true;
        break;
      }
      default:
        click(*world, world->scene<MorphScene>().edgesButton);
        break;
    }
  }
  world->update();
  return world;
}

// For scenes 0 and 1 the pointer refers to a mesh held inside the world, so the world must outlive
// the returned list.
std::vector<const TriangleMesh*> sceneMeshes(const World& world, int scene) {
  switch (scene) {
    case 0: return {&world.scene<RevolutionScene>().mesh};
    case 1: return {&world.scene<CoonsScene>().mesh};
    case 2: return world.scene<ObjectEditScene>().meshes();
    default: return world.scene<MorphScene>().exportMeshes();
  }
}

std::optional<SurfaceDisplay> sceneDisplay(const World& world, int scene) {
  if (scene == 2 && !world.scene<ObjectEditScene>().objects.empty()) {
    const ObjectEditScene& s = world.scene<ObjectEditScene>();
    // The first object stands for all of them; with no objects, scene 2 falls through to nullopt.
    return s.display(*s.objects.front());
  }
  if (scene == 0) return world.scene<RevolutionScene>().display();
  if (scene == 1) return world.scene<CoonsScene>().display();
  if (scene == 3) return world.scene<MorphScene>().display();
  return std::nullopt;
}

void drawSceneMeshes(const std::vector<const TriangleMesh*>& meshes,
                     const std::optional<SurfaceDisplay>& display) {
  // Without a display (no object to take one from) the meshes draw as a display at its defaults.
  const SurfaceDisplay shown = display.value_or(SurfaceDisplay{});
  for (const TriangleMesh* mesh : meshes) drawMesh(*mesh, shown);
}

}  // namespace bench
