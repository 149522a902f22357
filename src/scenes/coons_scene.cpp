#include "scenes/coons_scene.h"

CoonsScene::CoonsScene(Camera& camera_) : camera(&camera_) {}
void CoonsScene::update() {}
void CoonsScene::draw3D() {}
void CoonsScene::drawOverlay() {}
void CoonsScene::onMouse(int, int, int, int) {}
void CoonsScene::onMotion(int, int) {}
void CoonsScene::onPassiveMotion(int, int) {}
