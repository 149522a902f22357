#include "platform/reference_drawing.h"

namespace {
bool referenceDrawing = false;  // drawing happens on the one GLUT thread
}

void useReferenceOverlayDrawing(bool on) { referenceDrawing = on; }

bool referenceOverlayDrawing() { return referenceDrawing; }
