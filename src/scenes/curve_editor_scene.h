#pragma once

#include "geometry/view/camera.h"
#include "geometry/view/camera_flight.h"
#include "geometry/curves/curve_joint_edits.h"
#include "geometry/curves/joint_rule.h"
#include "scenes/curvature_comb_display.h"
#include "scenes/joint_drag.h"
#include "scenes/point_gesture.h"
#include "scenes/scene.h"
#include "ui/slider.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The curve editor's part of a scene's saved state: which editor is open (0 none, else the
// scene's own numbering from 1) and the view that closing it flies back to.
struct EditorState {
  int open = 0;
  CameraPose returnPose{{0.0f, 0.0f, 0.0f}, 80.0f, -15.0f};
};

// The steps , and . move the comb's scale through, as its saved field reads them.
inline constexpr SettingRange kCombScaleRange{kMinCombScaleStep, kMaxCombScaleStep, 1};

// A scene with a curve editor that the camera flies to, whose control points and sliders the
// left button drags. Opening the editor from the user's
// view remembers that view and flies to the editor's pose; closing it flies back to the view
// remembered. A flight covers a tenth of the remaining way each tick and unlocks the camera
// on arrival; while the editor is open and no flight runs, each tick locks the camera again
// (after a tab switch unlocked it). Whether the camera is locked while flying is up to each
// scene. The constructor makes no OpenGL or GLUT calls.
class CurveEditorScene : public Scene {
 public:
  Camera& camera;              // not owned
  CameraPose savedCameraPose;  // the user's view when the editor was opened
  bool cameraFlight = false;   // a flight is running
  CameraPose flightTarget;     // where it goes
  PointGesture gesture;        // the point held by the left button, if any
  bool leftButtonHeld = false;  // the left button went down in this scene and is still held
  bool sliderMoved = false;     // the held left button has dragged a slider
  Slider* heldSlider = nullptr;  // the slider the left press landed on, until the release
  int* heldSetting = nullptr;    // the scene's setting that slider sets
  JointRule jointRule = JointRule::Free;  // what a drag beside a curve joint does (J key)
  bool combShown = false;   // the curvature comb along the curves (K key)
  int combScaleStep = 0;    // , and .: the quills 2^step times as long as at the start
  CurvatureCombDisplay comb;  // the comb's lines and overlay line, while shown
  ControlPoint* lastDragged = nullptr;  // the point the last drag moved, until another press

  // Rebuilds the comb from the scene's curves while it is shown, clears it otherwise: after
  // every change of the curves, the scale or the toggle (never in a draw).
  void refreshComb();

  // Starts an animated camera flight towards `target`.
  void startCameraFlight(const CameraPose& target);
  // One tick of the flight; on arrival unlocks the camera and ends the flight.
  void stepCameraFlight();
  // Scene: the dragged point's position.
  std::optional<std::string> dragReadout() const override;
  // I and Delete in an open curve editor at the pointer (x, y), GLUT coordinates: a joint
  // inserted into the curve, or the joint there removed. True when the curve changed.
  virtual bool insertJointAt(int x, int y) = 0;
  virtual bool removeJointAt(int x, int y) = 0;
  // Scene: the flight that runs, and ending it where it is.
  bool cameraFlying() const override { return cameraFlight; }
  void stopCameraFlight() override { cameraFlight = false; }

 protected:
  explicit CurveEditorScene(Camera& camera) : camera(camera) {}
  // The curves the comb runs along, and the ones its overlay line describes (all of them by
  // default).
  virtual std::vector<CombCurve> combCurves() const = 0;
  virtual std::vector<CombCurve> describedCombCurves() const { return combCurves(); }
  // Opens the coordinate entry on the point of `points` under (x, y) that `movable` lets a
  // drag take, else on `lastDragged` (when it is one of them); false when neither is there.
  bool openEntryOn(const ControlPointList& points, int x, int y, const std::function<bool(int index)>& movable);
  // Moves points[index] to `p` with the joint rule at `joints` kept as for a drag there, and
  // counts one finished change.
  void moveTypedPoint(ControlPointList& points, int index, const Vec3& p, const std::vector<JointSpan>& joints);

  // Flies to `editorPose`. `fromUserView`: the editor opens now, so the camera's pose is the
  // view to come back to (false when switching from one open editor to another).
  void flyToEditor(const CameraPose& editorPose, bool fromUserView);
  // The editor closes: flies back to the view remembered when it opened.
  void flyBackFromEditor() { startCameraFlight(savedCameraPose); }
  // The left button went up: a point or slider drag it ends counts as one finished change,
  // the point and the slider are let go and the cursor shown again.
  void releaseLeftButton();
  // The editor's part of the state, with `open` the editor open now.
  EditorState editorState(int open) const { return {open, savedCameraPose}; }
  // Takes the editor's part of a state: no flight runs afterwards, and closing the editor
  // returns to the state's view. Which editor is open is the scene's to set.
  void applyEditorState(const EditorState& state);
  // "editor N" and "return X Y Z YAW PITCH".
  static void writeEditorState(SectionWriter& out, const EditorState& state);
  // The items writeEditorState writes, N in 0..`editors`; a file without them (of an earlier
  // version) leaves the editor closed.
  static bool readEditorState(SectionReader& in, EditorState& state, int editors, const std::string& section);
  // "joints N", N the JointRule's number (0 free, 1 aligned, 2 mirrored, 3 curvature).
  static void writeJointRule(SectionWriter& out, JointRule rule);
  // The item writeJointRule writes, when it comes next; a file without it (of an earlier
  // program) leaves `rule` as it is. False when it came with a number out of range.
  static bool readJointRule(SectionReader& in, JointRule& rule, const std::string& section);
  // A slider and the scene's setting it sets.
  struct SliderBinding {
    Slider* slider;
    int* setting;
  };
  // A left press at (x, y), GLUT coordinates: the first of `sliders` under the pointer is
  // held until the release and moves to the pointer now, its setting with it. True when a
  // slider took the press.
  bool pressSlider(std::initializer_list<SliderBinding> sliders, int x, int y);
  // Pointer motion to (x, y): moves the held slider, and only it, while the pointer is on it
  // (a drag that began elsewhere moves no slider). True when its setting was rewritten.
  bool dragHeldSlider(int x, int y);
  // The place of `chain` (3 n + 1 control points) that shows nearest to (x, y), GLUT
  // coordinates, with the parameter kept inside its segment (a joint never lands on another).
  std::optional<ChainPlace> chainPlaceAt(const std::vector<Vec3>& chain, int x, int y) const;
  // The joint of `chain` (1 .. n - 1) that shows within the pick radius of (x, y), nearest first.
  std::optional<int> chainJointAt(const std::vector<Vec3>& chain, int x, int y) const;
  // The chain with a joint inserted at (x, y), or with the joint there removed, its shares of
  // the parameter kept; empty points (with a status line saying why) when nothing may change.
  CurveChain chainWithJointInserted(const CurveChain& chain, int x, int y) const;
  CurveChain chainWithJointRemoved(const CurveChain& chain, int x, int y) const;
  // "breaks B ..." when the curves' `breaks` (of curves of `segments`) are not all the equal
  // shares: every inner joint of every curve in turn, the equal shares' written out.
  static void writeBreaks(SectionWriter& out, const std::vector<std::vector<double>>& breaks,
                          const std::vector<int>& segments);
  // The item writeBreaks writes, when it comes next, for curves of `segments`: each curve's
  // inner joints, rising within (0, 1) (normalised: equal shares become none).
  static bool readBreaks(SectionReader& in, std::vector<std::vector<double>>& breaks,
                         const std::vector<int>& segments, const std::string& section);
  // One timer tick of the camera: steps a running flight, then locks the camera while
  // `editorOpen` and no flight runs (a flight in unlocks it on arrival; the same tick locks
  // it again).
  void updateEditorCamera(bool editorOpen);
};
