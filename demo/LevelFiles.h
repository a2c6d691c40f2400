#pragma once
// The demo's levels as scene files (demo/levels/level1.json ...). The C++
// recipes stay the source: Export writes each level's file from its recipe,
// before any creation hook runs, with the run's templates (made once, in
// code) referred to by name. SetUpDemo can then build the levels from the files.

#include <string>
#include <vector>

namespace demo {

class LevelFiles {
 public:
  // The files kept with the demo.
  static std::string KeptDirectory();
  // "level1.json" for the first level.
  static std::string FileName(int level);
  // Writes every level's file into `directory` (made if missing). What a file
  // cannot hold (components without declared fields, calls added in code) is
  // left out and returned as warnings, "file: place: what".
  static bool Export(const std::string& directory, std::vector<std::string>& warnings);
};

}  // namespace demo
