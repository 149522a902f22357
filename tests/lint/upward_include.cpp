// Compiled with the include path of the io layer alone: io sits below render, so this
// include must not be found.
#include "render/clip_volume.h"
