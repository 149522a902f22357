#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Drawing data kept between frames for things geometry holds (a mesh, the patches of an
// object), looked up by the holder's address. The data itself says what it was made from (a
// mesh's revision is one no other state of any mesh has had), so a holder made later at the
// same address finds data that its next draw sees to be out of date and makes again.
//
// Each frame is drawn by one drawer (the scene shown): the data a frame used belongs to its
// drawer, and data of a drawer that `keepFrames` of its frames in a row have not used is
// dropped (what a destroyed holder left behind). The data of a drawer not drawing stays, so a
// scene shown again finds what it drew.
template <typename Key, typename Data>
class DrawDataStore {
 public:
  explicit DrawDataStore(std::uint64_t keepFrames) : keep(keepFrames) {}

  // The data of `key`, made empty at the first call; noted as used in this frame.
  Data& at(const Key* key) {
    Entry& entry = entries[key];
    entry.usedNow = true;
    return entry.data;
  }
  // The data of `key`, or null when it has none; notes nothing.
  const Data* find(const Key* key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second.data;
  }
  // Ends a frame drawn by `drawer` (0, 1, ...): what it used belongs to the drawer now; the
  // drawer's data unused for `keepFrames` of its frames goes.
  void endFrame(std::size_t drawer) {
    if (framesOf.size() <= drawer) framesOf.resize(drawer + 1, 0);
    const std::uint64_t frame = framesOf[drawer];
    for (auto it = entries.begin(); it != entries.end();) {
      Entry& entry = it->second;
      if (entry.usedNow) {
        entry.usedNow = false;
        entry.drawer = drawer;
        entry.lastFrame = frame;
      } else if (entry.drawer == drawer && frame - entry.lastFrame >= keep) {
        it = entries.erase(it);
        continue;
      }
      ++it;
    }
    ++framesOf[drawer];
  }
  std::size_t size() const { return entries.size(); }

 private:
  struct Entry {
    Data data;
    bool usedNow = true;         // used since the last endFrame
    std::size_t drawer = 0;      // whose frame used it last
    std::uint64_t lastFrame = 0; // that drawer's frame that used it last
  };
  std::unordered_map<const Key*, Entry> entries;
  std::vector<std::uint64_t> framesOf;  // frames ended per drawer
  std::uint64_t keep;
};
