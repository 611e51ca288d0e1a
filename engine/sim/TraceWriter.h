// Writes the trace as JSON lines: {"t": real seconds, "frame": n, "ev": name, ...fields}.
#pragma once

#include <cstdio>
#include <string>

namespace engine {

class World;

class TraceWriter {
 public:
  // Opens the sink ("-" for stdout) and installs it as the trace writer.
  bool Open(const std::string& target, const World& world, std::string& error);
  ~TraceWriter();
  // Hands what was written so far to the file.
  void Flush();

 private:
  FILE* out_ = nullptr;
  bool ownsFile_ = false;
};

}  // namespace engine
