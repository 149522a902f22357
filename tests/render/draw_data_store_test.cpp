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

// Data stays while some draw uses it within `keep` sweeps and goes at the sweep after; a look
// with find does not count as a use.
TEST(DrawDataStore, DataUnusedForMoreThanItsSweepsGoes) {
  const struct {
    const char* name;
    int sweepsUnused;
    bool kept;
  } cases[] = {{"used since the last sweep", 0, true},
               {"unused for one sweep", 1, true},
               {"unused for the sweeps kept", 2, true},
               {"unused for one sweep more", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawDataStore<Holder, int> store(2);
    const Holder used, unused;
    store.at(&unused) = 1;
    store.at(&used) = 2;
    store.sweep();
    for (int k = 0; k < c.sweepsUnused; ++k) {
      store.at(&used);
      static_cast<void>(store.find(&unused));
      store.sweep();
    }
    EXPECT_EQ(store.find(&unused) != nullptr, c.kept);
    EXPECT_NE(store.find(&used), nullptr);
  }
}
