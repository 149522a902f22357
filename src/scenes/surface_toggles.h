#pragma once

#include "ui/button.h"

// Shows the "Show Edges"/"Hide Edges" toggle of the curve scenes as `shown`: pressed while the
// edges are shown, its label naming the action a next click would take.
void setEdgesButton(Button& button, bool shown);
// The same for the "Show Faces"/"Hide Faces" toggle.
void setFacesButton(Button& button, bool shown);
