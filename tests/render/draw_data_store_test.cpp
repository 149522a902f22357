#include "render/draw_data_store.h"

#include <gtest/gtest.h>

namespace {

struct Holder {
  int id = 0;
};

}  // namespace

TEST(DrawDataStore, AHolderFindsItsOwnDataAndNoneBeforeItsFirstUse) {
  DrawDataStore<Holder, int> store(2);
  const Holder a, b;
  EXPECT_EQ(store.find(&a), nullptr);
  store.at(&a) = 7;
  store.at(&b) = 9;
  ASSERT_NE(store.find(&a), nullptr);
  EXPECT_EQ(*store.find(&a), 7);
  EXPECT_EQ(store.at(&b), 9);
  EXPECT_EQ(store.size(), 2u);
}

// Data its drawer's frames stop using stays for `keep` of them and goes at the last; frames
// of another drawer do not count, and a look with find is no use.
TEST(DrawDataStore, DataItsDrawerNoLongerUsesGoesAfterItsFrames) {
  const struct {
    const char* name;
    int framesOfItsDrawer;
    int framesOfAnother;
    bool kept;
  } cases[] = {{"no frame since", 0, 0, true},
               {"one frame of its drawer without it", 1, 0, true},
               {"as many as are kept", 2, 0, false},
               {"many frames of another drawer", 1, 50, true},
               {"its drawer's frames around another's", 2, 50, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawDataStore<Holder, int> store(2);
    const Holder used, unused;
    store.at(&unused) = 1;
    store.at(&used) = 2;
    store.endFrame(0);
    for (int k = 0; k < c.framesOfItsDrawer; ++k) {
      if (k == 1) {
        for (int j = 0; j < c.framesOfAnother; ++j) store.endFrame(1);
      }
      store.at(&used);
      static_cast<void>(store.find(&unused));
      store.endFrame(0);
    }
    if (c.framesOfItsDrawer < 2) {
      for (int j = 0; j < c.framesOfAnother; ++j) store.endFrame(1);
    }
    EXPECT_EQ(store.find(&unused) != nullptr, c.kept);
    EXPECT_NE(store.find(&used), nullptr);
  }
}

// Data a frame used belongs to that frame's drawer: another drawer's frames then drop it.
TEST(DrawDataStore, DataFollowsTheDrawerThatUsedItLast) {
  DrawDataStore<Holder, int> store(2);
  const Holder shared;
  store.at(&shared) = 3;
  store.endFrame(0);
  store.at(&shared);
  store.endFrame(1);
  for (int k = 0; k < 5; ++k) store.endFrame(0);
  EXPECT_NE(store.find(&shared), nullptr);
  store.endFrame(1);
  store.endFrame(1);
  EXPECT_EQ(store.find(&shared), nullptr);
}
