#pragma once

// A copy of some data that a layer above keeps in the renderer's own memory (for example
// buffer objects holding a mesh's vertex arrays): an object of that layer, owned here and
// released through the function it was handed over with, so that whatever holds the data
// releases the copy with it. Plain data code sees neither its type nor the renderer. A copy
// or an assignment of the holder starts without one, since the data it holds is new to the
// renderer; the layer above makes it again when it is next wanted.
class DeviceCopy {
 public:
  using Release = void (*)(void*);

  DeviceCopy() = default;
  DeviceCopy(const DeviceCopy&) {}
  DeviceCopy& operator=(const DeviceCopy& other) {
    if (this != &other) reset();
    return *this;
  }
  ~DeviceCopy() { reset(); }

  // The object handed over, or null.
  void* get() const { return object; }
  // Releases the object held, if any, and holds `newObject` (released by `newRelease`).
  void reset(void* newObject = nullptr, Release newRelease = nullptr) {
    if (object && release) release(object);
    object = newObject;
    release = newRelease;
  }

 private:
  void* object = nullptr;
  Release release = nullptr;
};
