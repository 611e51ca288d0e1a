// A SQLite file system over the default one that counts syncs and can make them fail, made the
// default while it lives, so the store under test uses it unchanged.
#pragma once

namespace engine::prefstest {

class CountingVfs {
 public:
  CountingVfs();
  ~CountingVfs();
  CountingVfs(const CountingVfs&) = delete;
  CountingVfs& operator=(const CountingVfs&) = delete;

  // Syncs asked of any file since construction or the last ResetCount.
  int syncs() const;
  void ResetCount();
  // While set, every sync fails with an I/O error, as on a failing disk.
  void SetFailSyncs(bool fail);
};

}  // namespace engine::prefstest
