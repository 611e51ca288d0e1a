// libFuzzer's entry: every input is a room. A rejection that does not say where the fault is
// counts as a finding, like a crash or a hang.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ContentFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const contentfuzz::Outcome o =
      contentfuzz::PlayRoom(std::string_view(reinterpret_cast<const char*>(data), size));
  if (o.rejected) {
    if (std::string why = contentfuzz::UnplacedRejection(o.message); !why.empty()) {
      std::fprintf(stderr, "content fuzz: %s: %s\n", why.c_str(), o.message.c_str());
      std::abort();
    }
  }
  return 0;
}
