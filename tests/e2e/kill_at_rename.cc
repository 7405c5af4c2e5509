// Loaded into the real program with LD_PRELOAD by the crash tests: the rename(2) numbered
// WIBO_KILL_AT_RENAME (counted from 1) is never carried out, the process is killed instead, as a
// power cut or a kill at that moment would end it.
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>

namespace {

int renamesSoFar = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  using RenameFunction = int (*)(const char*, const char*);
  static const RenameFunction realRename =
      reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
  const char* killAt = getenv("WIBO_KILL_AT_RENAME");
  if (killAt != nullptr && ++renamesSoFar == atoi(killAt)) raise(SIGKILL);
  return realRename(from, to);
}
