#include "sim/ScratchSave.h"

#include <csignal>
#include <cstring>
#include <random>
#include <system_error>

#if defined(__linux__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

#if defined(__linux__)
// A crash skips destructors, so fatal signals remove the folder on their way out. Only
// async-signal-safe calls here: the crash may have happened inside malloc.
char gFolder[4096];
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP};
struct sigaction gPrevious[sizeof(kSignals) / sizeof(kSignals[0])];

// The folder holds only the store's files, so one level is enough.
void RemoveFolderNow() {
  if (gFolder[0] == '\0') return;
  int dir = open(gFolder, O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    alignas(8) char buf[4096];
    for (;;) {
      long n = syscall(SYS_getdents64, dir, buf, sizeof(buf));
      if (n <= 0) break;
      for (long off = 0; off < n;) {
        auto* d = reinterpret_cast<struct dirent64*>(buf + off);
        if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
          unlinkat(dir, d->d_name, 0);
        off += d->d_reclen;
      }
    }
    close(dir);
  }
  rmdir(gFolder);
  gFolder[0] = '\0';
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
  RemoveFolderNow();
  for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
    if (kSignals[i] == sig) sigaction(sig, &gPrevious[i], nullptr);
  // A fault returns to the faulting instruction, which faults again into the previous
  // handler (the default, or a sanitizer's report); a sent signal is sent again.
  const bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) &&
                     info && info->si_code > 0;
  if (!fault) raise(sig);
}

void InstallHandlers(const fs::path& folder) {
  const std::string text = folder.string();
  if (text.size() >= sizeof(gFolder)) return;
  std::memcpy(gFolder, text.c_str(), text.size() + 1);
  struct sigaction sa {};
  sa.sa_sigaction = OnFatalSignal;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
    sigaction(kSignals[i], &sa, &gPrevious[i]);
}

void RemoveHandlers() {
  for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
    sigaction(kSignals[i], &gPrevious[i], nullptr);
  gFolder[0] = '\0';
}
#else
void InstallHandlers(const fs::path&) {}
void RemoveHandlers() {}
#endif

}  // namespace

ScratchSave::ScratchSave() {
  std::random_device rd;
  for (;;) {
    path_ = fs::temp_directory_path() / ("vantor-sim-" + std::to_string(rd()));
    if (fs::create_directories(path_)) break;
  }
  InstallHandlers(path_);
}

ScratchSave::~ScratchSave() {
  RemoveHandlers();
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace engine
