/*
 * Loads the HTTPS module on the first get and forwards each request to the client that its entry
 * point made. Construction just stores the settings, so creating the object loads no library.
 */
#include "app/LoadedHttpClient.h"

#include <dlfcn.h>
#include <wx/log.h>

#include "app/HttpsModule.h"
#include "core/EnvironmentInfo.h"

LoadedHttpClient::LoadedHttpClient(std::string modulePath, std::string caFile, int timeoutSeconds)
    : modulePath(std::move(modulePath)),
      caFile(std::move(caFile)),
      timeoutSeconds(timeoutSeconds) {}

std::string LoadedHttpClient::besideExecutable() {
  // The executable's folder ends in a separator.
  return (EnvironmentInfo::getInstance()->getExecDirectory() + ZT_HTTPS_MODULE_FILE)
      .utf8_string();
}

void LoadedHttpClient::load() {
  // Never closed: the client's code lives in the module.
  void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    wxLogWarning("HTTPS MODULE NOT LOADED: %s", dlerror());
    return;
  }
  auto entry = reinterpret_cast<HttpsModule::Entry>(dlsym(module, HttpsModule::ENTRY_NAME));
  if (entry == nullptr) {
    wxLogWarning("HTTPS MODULE WITHOUT ENTRY: %s", modulePath);
    return;
  }
  client.reset(entry(caFile.c_str(), timeoutSeconds));
}

bool LoadedHttpClient::get(const std::string& url, const HttpProxy& proxy, HttpSink& sink) {
  // A second thread arriving during the load waits here, so client has its final value before
  // either reads it. A failed load returns normally and therefore counts as done: it is not tried
  // again.
  std::call_once(loading, [this] { load(); });
  return client && client->get(url, proxy, sink);
}
