#include "scenes/morph_scene.h"

MorphScene::MorphScene(Camera& camera_) : camera(&camera_) {}
void MorphScene::update() {}
void MorphScene::draw3D() {}
void MorphScene::drawOverlay() {}
void MorphScene::onMouse(int, int, int, int) {}
void MorphScene::onMotion(int, int) {}
