#include "scenes/revolution_scene.h"

RevolutionScene::RevolutionScene(Camera& camera_) : camera(&camera_) {}
void RevolutionScene::update() {}
void RevolutionScene::draw3D() {}
void RevolutionScene::drawOverlay() {}
void RevolutionScene::onMouse(int, int, int, int) {}
void RevolutionScene::onMotion(int, int) {}
