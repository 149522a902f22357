#pragma once

// Drives a World as the user does, through the events it takes (presses, drags, its key
// verbs), on the fake window the test has installed, and reads a scene's saved state. The
// world tests use it instead of setting and reading a scene's members.

#include "app/world.h"
#include "geometry/analysis/analysis_view.h"
#include "geometry/curves/joint_rule.h"
#include "geometry/editing/control_point.h"
#include "geometry/view/view_transform.h"
#include "platform/window_system.h"
#include "ui/button.h"
#include "ui/slider.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

class WorldDriver {
 public:
  // `window` is the fake window the test installed (useFakeWindow).
  WorldDriver(World& world, FakeWindow& window) : world_(world), window_(window) {}

  // Makes the scene of type SceneType the active one, as a press on its tab does (without
  // unlocking the camera), and hands it out for its controls' places.
  template <typename SceneType>
  SceneType& show() {
    for (std::size_t k = 0; k < world_.scenes().size(); ++k) {
      if (auto* scene = dynamic_cast<SceneType*>(world_.scenes()[k].scene.get())) {
        world_.selectTab(k);
        return *scene;
      }
    }
    throw std::logic_error("no such scene in the scene list");
  }

  // A left press and release in the middle of `button`, as the window delivers them to the
  // world (the chrome first, then the active scene).
  void click(const Button& button) {
    const int x = button.left + button.width / 2;
    const int y = window_.height - (button.bottom + button.height / 2);
    press(x, y);
    release(x, y);
  }
  // A click on the button `button` of the scene of type SceneType, where that scene shows it.
  template <typename SceneType>
  void click(Button SceneType::*button) {
    click(world_.scene<SceneType>().*button);
  }
  // A left press at (x, y), GLUT coordinates, with `modifiers` held, and its release.
  void press(int x, int y, int modifiers = 0) { mouse(GLUT_DOWN, x, y, modifiers); }
  void release(int x, int y, int modifiers = 0) { mouse(GLUT_UP, x, y, modifiers); }
  // A left press at `from`, a motion to each point of `path` in turn, the release at the last.
  void drag(std::pair<int, int> from, std::initializer_list<std::pair<int, int>> path) {
    press(from.first, from.second);
    std::pair<int, int> at = from;
    for (const auto& point : path) {
      world_.onMotion(point.first, point.second);
      at = point;
    }
    release(at.first, at.second);
  }
  // The slider `slider` of the scene of type SceneType (made the active one) pressed where its
  // marker gives `value` and released there, as the user sets it; throws when no pixel of the
  // bar gives that value.
  template <typename SceneType>
  void setSlider(Slider SceneType::*slider, int value) {
    show<SceneType>();
    world_.layoutForWindow();
    const Slider& bar = world_.scene<SceneType>().*slider;
    const int y = window_.height - (bar.bottom + bar.height / 2);
    for (int x = bar.left; x < bar.left + bar.width; ++x) {
      const float fraction = static_cast<float>(x - bar.left) / static_cast<float>(bar.width + 1);
      if (sliderValue(fraction, bar.minValue, bar.maxValue, bar.step) != value) continue;
      press(x, y);
      release(x, y);
      return;
    }
    throw std::logic_error("no place on the slider gives that value");
  }
  // A left drag of `point` of the active scene through the pointer: a press where the point
  // shows in the window (the scene picks it there), motions in `steps` even steps to `dx`,
  // `dy` pixels away (x to the right, y down), the release there; `modifiers` held
  // throughout. Throws when the press took no point, as when the scene lets none be dragged.
  void dragPoint(const ControlPoint& point, int dx, int dy, int modifiers = 0, int steps = 4) {
    const std::pair<int, int> at = windowPosition(point.position);
    window_.modifiers = modifiers;
    world_.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, at.first, at.second);
    if (!point.selected) {
      world_.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, at.first, at.second);
      window_.modifiers = 0;
      throw std::logic_error("the press at " + std::to_string(at.first) + ", " + std::to_string(at.second) +
                             " picked no point there");
    }
    for (int step = 1; step <= steps; ++step) {
      world_.onMotion(at.first + dx * step / steps, at.second + dy * step / steps);
    }
    world_.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, at.first + dx, at.second + dy);
    window_.modifiers = 0;
  }
  // Where `position` shows in the window with the camera as it is, GLUT coordinates (y from
  // the top), to the nearest pixel; throws when it is at the eye plane.
  std::pair<int, int> windowPosition(const Vec3& position) const {
    const ViewTransform view = viewTransform(world_.camera(), window_.width, window_.height);
    const std::optional<DVec3> shown = projectToWindow(view, DVec3{position.x, position.y, position.z});
    if (!shown) throw std::logic_error("the point is at the eye plane");
    return {static_cast<int>(std::lround(shown->x)), window_.height - static_cast<int>(std::lround(shown->y))};
  }
  // A left drag of the objects scene's object `index` (made the active scene) in the mode of
  // `modeButton`, pressed first: from the middle of the view `dx`, `dy` pixels in `steps`
  // motions, `modifiers` held, and the release; then Move mode again. The press finds that
  // object (the scene's own pick is a selection pass, which needs a GL context).
  void dragObject(std::size_t index, Button ObjectEditScene::*modeButton, int dx, int dy, int modifiers = 0,
                  int steps = 4) {
    ObjectEditScene& scene = show<ObjectEditScene>();
    const ObjectEditScene::ObjectPicker ownPicker = scene.picker;
    scene.picker = [&scene, index](int, int) { return index < scene.objects.size() ? scene.objects[index].get() : nullptr; };
    click(scene.*modeButton);
    const int x = window_.width * 3 / 5;
    const int y = window_.height / 2;
    window_.modifiers = modifiers;
    world_.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    for (int step = 1; step <= steps; ++step) world_.onMotion(x + dx * step / steps, y + dy * step / steps);
    world_.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x + dx, y + dy);
    window_.modifiers = 0;
    world_.update();  // a deletion goes at the tick
    click(scene.moveButton);
    scene.picker = ownPicker;
  }
  // Deletes the objects scene's object `index` as the user does: a press on it in Delete mode.
  void deleteObject(std::size_t index) {
    const std::size_t before = world_.scene<ObjectEditScene>().objects.size();
    dragObject(index, &ObjectEditScene::deleteButton, 0, 0, 0, 0);
    if (world_.scene<ObjectEditScene>().objects.size() != before - 1) throw std::logic_error("the object was not deleted");
  }
  // Deletes every object of the objects scene, the first of the list each time.
  void deleteEveryObject() {
    while (!show<ObjectEditScene>().objects.empty()) deleteObject(0);
  }
  // The objects scene's presses find what `picker` gives instead of what its selection pass
  // would (which needs a GL context).
  void pickObjectsWith(ObjectEditScene::ObjectPicker picker) { world_.scene<ObjectEditScene>().picker = std::move(picker); }
  // Points the writes of the scene of type SceneType at `fileName`, a state no input reaches:
  // for a write that must fail (into a directory that is not there).
  template <typename SceneType>
  void pointWritesAt(const std::string& fileName) {
    world_.scene<SceneType>().fileName = fileName;
  }
  // One timer tick of the world.
  void tick() { world_.update(); }
  // Timer ticks until no camera flight runs (bounded: throws when one never ends).
  void tickUntilStill() {
    for (int tick = 0; tick < 10000 && world_.cameraFlying(); ++tick) world_.update();
    if (world_.cameraFlying()) throw std::logic_error("the camera flight never ended");
    world_.update();
  }

  // The G key: smooth shading of the active scene on or off.
  void toggleSmoothShading() {
    world_.toggleSmoothShading();
    world_.onKeyPressed();
  }

  // C pressed on the scene of type SceneType (made the active one) until it shows `view`.
  template <typename SceneType>
  void showAnalysisView(AnalysisView view) {
    pressUntil<SceneType>(&World::cycleAnalysisView, 4, [&](const auto& s) { return s.analysisView == view; });
  }
  // J pressed on the curve scene of type SceneType (made the active one) until it has `rule`.
  template <typename SceneType>
  void useJointRule(JointRule rule) {
    pressUntil<SceneType>(&World::cycleJointRule, 3, [&](const auto& s) { return s.jointRule == rule; });
  }

  // The world driven, for its own verbs.
  World& world() { return world_; }

  // The saved state of the scene of type SceneType as it is now.
  template <typename SceneType>
  typename SceneType::State state() const {
    return world_.scene<SceneType>().state();
  }
  // The scene of type SceneType to read what it shows and writes (its meshes, the meshes and
  // surfaces its exports take), not to change.
  template <typename SceneType>
  const SceneType& read() const {
    return world_.scene<SceneType>();
  }
  // Whether the button of the scene of type SceneType shows pressed.
  template <typename SceneType>
  bool shownPressed(Button SceneType::*button) const {
    const SceneType& scene = world_.scene<SceneType>();
    return scene.buttonPressed(scene.*button);
  }

 private:
  // The key `verb` pressed on the scene of type SceneType, made the active one, at most
  // `presses` times until `reached` holds for its state (which it must by then).
  template <typename SceneType, typename Reached>
  void pressUntil(void (World::*verb)(), int presses, Reached reached) {
    show<SceneType>();
    for (int press = 0; press < presses && !reached(state<SceneType>()); ++press) {
      (world_.*verb)();
      world_.onKeyPressed();
    }
    if (!reached(state<SceneType>())) throw std::logic_error("the key never reached the wanted state");
  }
  void mouse(int state, int x, int y, int modifiers) {
    window_.modifiers = modifiers;
    world_.onMouse(GLUT_LEFT_BUTTON, state, x, y);
    window_.modifiers = 0;
  }

  World& world_;
  FakeWindow& window_;
};
