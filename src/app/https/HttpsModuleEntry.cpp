#include <type_traits>

#include "app/HttpsModule.h"
#include "app/https/PocoHttpClient.h"

extern "C" HttpClient* ztCreateHttpsClient(const char* caFile, int timeoutSeconds) {
  return new PocoHttpClient(caFile ? caFile : "", timeoutSeconds);
}

// The loader finds the entry by HttpsModule::ENTRY_NAME and calls it with this type.
static_assert(std::is_same_v<decltype(&ztCreateHttpsClient), HttpsModule::Entry>);
