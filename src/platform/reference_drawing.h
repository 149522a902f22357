#pragma once

// With `on`, the overlay and the sky box are drawn the plain way, kept as the reference the
// pictures of the faster way are held against: no overlay pass (each 2-D routine sets up its
// own projection), text one glutBitmapCharacter call per character, the sky box in immediate
// mode. Off at start.
void useReferenceOverlayDrawing(bool on);
// Whether the reference way is in use.
bool referenceOverlayDrawing();
