#pragma once

#include <cstdint>
#include <unordered_map>

// Drawing data kept between frames for things geometry holds (a mesh, the patches of an
// object), looked up by the holder's address. The data itself says what it was made from
// (a mesh's revision is one no other state of any mesh has had), so a holder made later at
// the same address finds data that its next draw sees to be out of date and makes again.
// Data no draw has asked for in the last `keepSweeps` sweeps is dropped at the next sweep:
// what a destroyed holder left, or what a scene not shown for that long drew.
template <typename Key, typename Data>
class DrawDataStore {
 public:
  explicit DrawDataStore(std::uint64_t keepSweeps) : keep(keepSweeps) {}

  // The data of `key`, made empty at the first call; noted as used now.
  Data& at(const Key* key) {
    Entry& entry = entries[key];
    entry.lastUse = sweeps;
    return entry.data;
  }
  // The data of `key`, or null when it has none; notes nothing.
  const Data* find(const Key* key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second.data;
  }
  // Drops the data not used since `keep` sweeps ago, then counts this sweep.
  void sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
      if (sweeps - it->second.lastUse > keep) it = entries.erase(it);
      else ++it;
    }
    ++sweeps;
  }
  std::size_t size() const { return entries.size(); }

 private:
  struct Entry {
    Data data;
    std::uint64_t lastUse = 0;
  };
  std::unordered_map<const Key*, Entry> entries;
  std::uint64_t sweeps = 0;
  std::uint64_t keep;
};
