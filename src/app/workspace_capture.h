#pragma once

#include "io/workspace.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

class World;

// Whether applying a state also sets the display toggles (faces, edges, control points,
// surface while editing) or keeps the scene's current ones. Undo and redo keep them: the
// toggles are view state, not edits.
enum class Toggles { Apply, Keep };

// The editable state of each scene, read from the live scene (no GL calls).
RevolutionState captureRevolution(const RevolutionScene& scene);
CoonsState captureCoons(const CoonsScene& scene);
ObjectSceneState captureObjects(const ObjectEditScene& scene);
MorphState captureMorph(const MorphScene& scene);

// Puts a captured state back into the live scene and rebuilds what depends on it (curves,
// surfaces, objects, morph), exactly as the edits that led to it would have. Any pick or
// drag in progress in the scene is dropped. No GL calls.
void applyRevolution(RevolutionScene& scene, const RevolutionState& state, Toggles toggles);
void applyCoons(CoonsScene& scene, const CoonsState& state, Toggles toggles);
void applyObjects(ObjectEditScene& scene, const ObjectSceneState& state, Toggles toggles);
void applyMorph(MorphScene& scene, const MorphState& state, Toggles toggles);

// True when two states of a scene differ at most in view state (display toggles, editing
// mode): undoing from one to the other would change nothing a write button writes.
bool sameEdits(const RevolutionState& a, const RevolutionState& b);
bool sameEdits(const CoonsState& a, const CoonsState& b);
bool sameEdits(const ObjectSceneState& a, const ObjectSceneState& b);
bool sameEdits(const MorphState& a, const MorphState& b);

// All four scenes, the active tab and the camera pose.
Workspace captureWorkspace(const World& world);
// Replaces the state of all four scenes, the active tab and the camera pose.
void applyWorkspace(World& world, const Workspace& workspace);
