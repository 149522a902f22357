// Compiled with the include path of the io layer alone: the geometry below it and io itself
// are found.
#include "geometry/base/vec3.h"
#include "io/off_writer.h"
