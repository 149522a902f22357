// The frame as the program draws it, in every scene at its defaults and at its heaviest settings
// (largest sliders, faces and edges shown), on the shipped patch files: once nothing changes,
// a frame allocates nothing (a counting allocator over a hundred frames), and drawing the
// patches of an object as one batch gives today's picture of them drawn patch by patch, but
// for at most 0.5 % of the window's pixels (seams, where two patches reach the same depth).
#include "app/fps_counter.h"
#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "platform/window_system.h"
#include "render/per_mesh_drawing.h"
#include "ui/overlay_text.h"
#include "ui/window_size.h"

#include "scratch_directory.h"
#include "gl_test_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

namespace {

// Every allocation through operator new in this process while `counting` is set.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // WORKBENCH_TRAP_ALLOCATION=1 stops at the first one, for a debugger to show where.
    if (std::getenv("WORKBENCH_TRAP_ALLOCATION")) __builtin_trap();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

// The same for an alignment above malloc's (a size rounded up to a multiple of it, as
// aligned_alloc asks).
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  const std::size_t align = static_cast<std::size_t>(alignment);
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t rounded = ((size ? size : 1) + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form of the global operators is replaced, so that no allocation made by one of the
// runtime's own forms (nothrow or aligned, used inside the GL driver's code generator among
// others) is handed back to free(): the sanitizers take such a pair for a mismatch.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

const std::size_t kTabs[] = {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()};

// Presses a scene button as the window would: a left click in its middle.
void click(World& world, const Button& button) {
  const int x = button.left + button.width / 2;
  const int y = gltest::kWindowHeight - (button.bottom + button.height / 2);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

void setSlider(Slider& slider, int& setting, int value) {
  setting = value;
  slider.placeAt(value);
}

class SteadyFrameGL : public ::testing::Test {
 protected:
  ScratchDirectory directory{"steady_frame_gl"};
  std::unique_ptr<World> world;
  FpsCounter fps;
  std::string fpsText;
  long long clock = 0;  // milliseconds, 7 a frame: the FPS line shows a rate of its own

  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(WORKBENCH_DATA_DIR)) {
      if (entry.path().extension() == ".bcbpf") {
        std::filesystem::copy_file(entry.path(), directory.file(entry.path().filename().string()));
      }
    }
    directory.enter();
    noteWindowSize(gltest::kWindowWidth, gltest::kWindowHeight);
    world = std::make_unique<World>();
    gltest::resetState();
    world->onReshape(gltest::kWindowWidth, gltest::kWindowHeight);
    // A rate from the start, as after the program's first 50 frames.
    for (std::uint32_t i = 0; i < FpsCounter::framesPerSample; ++i) fps.countFrame(clock += 7);
  }
  void TearDown() override { gltest::resetState(); }

  // The scene on `tab`, at its heaviest settings when asked, after the tick that rebuilds it.
  void show(std::size_t tab, bool heaviest) {
    world->selectTab(tab);
    if (heaviest) {
      switch (tab) {
        case tabOf<RevolutionScene>(): {
          RevolutionScene& s = world->scene<RevolutionScene>();
          if (!s.buttonPressed(s.edgesButton)) click(*world, s.edgesButton);
          setSlider(s.samplesSlider, s.curveSamples, 80);
          setSlider(s.rotationSlider, s.rotationAngle, 360);
          setSlider(s.sliceSlider, s.sliceAngle, 5);
          s.rebuildRequested = true;
          break;
        }
        case tabOf<CoonsScene>(): {
          CoonsScene& s = world->scene<CoonsScene>();
          if (!s.buttonPressed(s.edgesButton)) click(*world, s.edgesButton);
          setSlider(s.uSlider, s.uSamples, 100);
          setSlider(s.vSlider, s.vSamples, 100);
          s.rebuildRequested = true;
          break;
        }
        case tabOf<ObjectEditScene>(): {
          ObjectEditScene& s = world->scene<ObjectEditScene>();
          if (!s.buttonPressed(s.edgesButton)) click(*world, s.edgesButton);
          setSlider(s.uSlider, s.uSamples, 30);
          setSlider(s.vSlider, s.vSamples, 30);
          s.samplesChanged = true;
          break;
        }
        default:
          if (!world->scene<MorphScene>().buttonPressed(world->scene<MorphScene>().edgesButton)) click(*world, world->scene<MorphScene>().edgesButton);
          break;
      }
    }
    world->update();
  }

  // One frame as the program draws it: clear, the world, the FPS sample and line.
  void frame() {
    gltest::clearFrame();
    glLoadIdentity();
    world->draw();
    fps.countFrame(clock += 7);
    fpsText = fpsLineText(fps.fps);
    glColor3f(1.0f, 1.0f, 1.0f);
    drawText(WindowSize{windowWidth(), windowHeight()}, 10.0f, 10.0f, fpsText);
  }
};

TEST_F(SteadyFrameGL, AFrameOfAnUnchangedSceneAllocatesNothing) {
  for (const bool heaviest : {false, true}) {
    for (const std::size_t tab : kTabs) {
      SCOPED_TRACE(std::string("tab ") + std::to_string(static_cast<int>(tab)) +
                   (heaviest ? ", heaviest" : ", defaults"));
      show(tab, heaviest);
      // The first frames build what the scene draws (arrays, buffers, the overlay's texts).
      for (int i = 0; i < 3; ++i) frame();
      glFinish();
      allocations = 0;
      counting = true;
      for (int i = 0; i < 100; ++i) frame();
      counting = false;
      glFinish();
      EXPECT_EQ(allocations.load(), 0);
    }
  }
}

TEST_F(SteadyFrameGL, PatchesDrawnAsOneBatchLookAsDrawnOneByOne) {
  const int pixels = gltest::kWindowWidth * gltest::kWindowHeight;
  for (const bool heaviest : {false, true}) {
    for (const std::size_t tab : kTabs) {
      for (const bool controlPoints : {false, true}) {
        if (controlPoints && tab != tabOf<ObjectEditScene>() && tab != tabOf<MorphScene>()) continue;
        SCOPED_TRACE(std::string("tab ") + std::to_string(static_cast<int>(tab)) +
                     (heaviest ? ", heaviest" : ", defaults") +
                     (controlPoints ? ", control points" : ""));
        show(tab, heaviest);
        ObjectEditScene& objects = world->scene<ObjectEditScene>();
        MorphScene& morph = world->scene<MorphScene>();
        if (controlPoints && tab == tabOf<ObjectEditScene>()) click(*world, objects.controlPointsButton);
        if (controlPoints && tab == tabOf<MorphScene>()) click(*world, morph.controlPointsButton);
        if (controlPoints) world->update();
        frame();
        gltest::Image onePatchAtATime;
        {
          const PerMeshDrawing perMesh(true);
          frame();
          onePatchAtATime = gltest::readBackBuffer();
        }
        frame();
        const gltest::Image batched = gltest::readBackBuffer();
        const int differences = batched.countDifferences(onePatchAtATime);
        EXPECT_LE(differences, pixels / 200);
        if (controlPoints || (tab != tabOf<ObjectEditScene>() && tab != tabOf<MorphScene>())) {
          EXPECT_EQ(differences, 0);
        }
        if (controlPoints && tab == tabOf<ObjectEditScene>()) click(*world, objects.controlPointsButton);
        if (controlPoints && tab == tabOf<MorphScene>()) click(*world, morph.controlPointsButton);
      }
    }
  }
}

}  // namespace
