/*
 * Replaces the global operator new and delete so that allocations can be counted and traced to
 * their callers. Each replaced new reaches Note, which counts only on an armed thread and stores
 * the raw stack while slots last. The order of use is Arm, the code under test, Disarm, then the
 * kept stacks, which the next armed stretch overwrites. Naming the frames waits until then because
 * Describe and OwnCaller build strings, which would themselves be counted.
 */
#include "AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <cstdlib>
#include <cstring>
#include <new>

namespace alloccount {

namespace {

thread_local bool t_armed = false;
thread_local bool t_inside = false;  // backtrace() may call back into the allocator
// Shared by all threads and unguarded, unlike the two flags, so only one thread may be armed at a
// time.
int g_count = 0;
Site g_sites[kKeptSites];

void Note(size_t bytes) {
  if (!t_armed || t_inside) return;
  t_inside = true;
  // Counting goes on when the slots are full: 40 allocations give a count of 40 and 32 stacks.
  if (g_count < kKeptSites) {
    Site& s = g_sites[g_count];
    s.depth = backtrace(s.frames, kStackDepth);
    s.bytes = bytes;
  }
  ++g_count;
  t_inside = false;
}

void* Allocate(size_t bytes) {
  Note(bytes);
  // malloc may answer null for zero bytes, which would look like running out of memory, so one
  // byte is requested.
  void* p = std::malloc(bytes ? bytes : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(size_t bytes, std::align_val_t align) {
  Note(bytes);
  size_t a = static_cast<size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 = 64.
  void* p = std::aligned_alloc(a, (bytes + a - 1) / a * a);
  if (!p) throw std::bad_alloc();
  return p;
}

// backtrace() loads its unwinder on first use; do that before anything is counted.
[[maybe_unused]] const bool g_warm = [] {
  void* frames[4];
  backtrace(frames, 4);
  return true;
}();

}  // namespace

void Arm() {
  g_count = 0;
  t_armed = true;
}

int Disarm() {
  t_armed = false;
  return g_count;
}

const Site& KeptSite(int i) { return g_sites[i]; }
int KeptCount() { return g_count < kKeptSites ? g_count : kKeptSites; }

namespace {
// The first frame past the allocator itself (the counter and operator new).
int FirstCaller(const Site& site) {
  // The last match among the first six frames wins, so unnamed frames before it are passed over
  // too: a match at frame 2 gives 3, none gives 1.
  int first = 1;
  for (int i = 0; i < site.depth && i < 6; ++i) {
    Dl_info info{};
    if (dladdr(site.frames[i], &info) && info.dli_sname &&
        (std::strncmp(info.dli_sname, "_Znw", 4) == 0 ||
         std::strncmp(info.dli_sname, "_Zna", 4) == 0 ||
         std::strstr(info.dli_sname, "alloccount") != nullptr))
      first = i + 1;
  }
  return first;
}
}  // namespace

std::string Describe(const Site& site) {
  std::string out;
  char line[512];
  const int first = FirstCaller(site);
  for (int i = first; i < site.depth; ++i) {
    Dl_info info{};
    const char* name = "?";
    char* demangled = nullptr;
    if (dladdr(site.frames[i], &info) && info.dli_sname) {
      int status = 0;
      demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      name = status == 0 && demangled ? demangled : info.dli_sname;
    }
    const auto offset = reinterpret_cast<char*>(site.frames[i]) -
                        reinterpret_cast<char*>(info.dli_fbase);
    std::snprintf(line, sizeof line, "  #%d %s (+0x%tx)\n", i - first, name, offset);
    out += line;
    std::free(demangled);
  }
  return out;
}

std::string OwnCaller(const Site& site) {
  // Frames without an exported name are our own static functions and lambdas: name those
  // through addr2line, which reads the debug information.
  for (int i = FirstCaller(site); i < site.depth; ++i) {
    Dl_info info{};
    if (!dladdr(site.frames[i], &info)) continue;
    if (info.dli_sname) {
      int status = 0;
      char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
      std::string name = status == 0 && demangled ? demangled : info.dli_sname;
      std::free(demangled);
      if (name.rfind("std::", 0) == 0 || name.rfind("void std::", 0) == 0 ||
          name.rfind("__gnu", 0) == 0 || name.find("nlohmann") != std::string::npos ||
          name.rfind("operator new", 0) == 0)
        continue;
    }
    // A frame holds the return address, just after the call; one byte back lies within the call,
    // so addr2line names the calling line.
    const auto offset =
        reinterpret_cast<char*>(site.frames[i]) - reinterpret_cast<char*>(info.dli_fbase) - 1;
    // Each lookup starts a process, so answers are kept by offset.
    static std::map<std::ptrdiff_t, std::string> named;
    if (auto it = named.find(offset); it != named.end()) return it->second;
    char cmd[256];
    // The process id is spelled out because /proc/self in the child would mean addr2line's own
    // program.
    std::snprintf(cmd, sizeof cmd, "addr2line -f -C -i -e /proc/%d/exe 0x%tx", getpid(), offset);
    std::string text;
    if (FILE* f = popen(cmd, "r")) {
      char buf[512];
      while (std::fgets(buf, sizeof buf, f)) text += buf;
      pclose(f);
    }
    for (char& c : text)
      if (c == '\n') c = ' ';
    return named[offset] = text;
  }
  return "?";
}

// Compares raw mangled names, so a demangled fragment such as engine::World finds nothing, and
// frames without an exported name never match.
bool StackContains(const Site& site, const char* mangledPart) {
  for (int i = FirstCaller(site); i < site.depth; ++i) {
    Dl_info info{};
    if (dladdr(site.frames[i], &info) && info.dli_sname && std::strstr(info.dli_sname, mangledPart))
      return true;
  }
  return false;
}

}  // namespace alloccount

// Every form of operator new goes through the counter; deletes only free.
void* operator new(size_t n) { return alloccount::Allocate(n); }
void* operator new[](size_t n) { return alloccount::Allocate(n); }
// The nothrow forms must turn bad_alloc into null; an exception leaving a noexcept function would
// end the program.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return alloccount::Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  try {
    return alloccount::Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(size_t n, std::align_val_t a) { return alloccount::AllocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return alloccount::AllocateAligned(n, a); }
// free releases memory from both malloc and aligned_alloc, so all the deletes can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
