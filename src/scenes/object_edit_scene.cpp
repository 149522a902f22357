#include "scenes/object_edit_scene.h"

ObjectEditScene::ObjectEditScene(Camera& camera_) : camera(&camera_) {}
void ObjectEditScene::update() {}
void ObjectEditScene::draw3D() {}
void ObjectEditScene::drawOverlay() {}
void ObjectEditScene::onMouse(int, int, int, int) {}
void ObjectEditScene::onMotion(int, int) {}
