// Preloaded into a program run (LD_PRELOAD) to make putting a file in place fail, as a
// full disk, a read-only remount or a broken network share does at the last step of a
// save. Only rename() onto one path is touched; every other call goes through:
//   ZT_RENAME_FAULT_TARGET  the path renamed onto
//   ZT_RENAME_FAULT_ERRNO   the error number each such rename fails with
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {
using RenameFunction = int (*)(const char*, const char*);
}  // namespace

extern "C" int rename(const char* from, const char* to) {
  static const auto realRename = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
  const char* target = std::getenv("ZT_RENAME_FAULT_TARGET");
  const char* error = std::getenv("ZT_RENAME_FAULT_ERRNO");
  if (target && error && to && std::strcmp(to, target) == 0) {
    errno = std::atoi(error);
    return -1;
  }
  return realRename(from, to);
}
