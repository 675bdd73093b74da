// HttpClient that loads the HTTPS module (HttpsModule.h) on its first request and hands
// every request to the client the module makes. A module that cannot be loaded fails each
// request, as an unreachable server would; the reason is logged once. Thread-safe: the
// update check asks from a worker thread at start-up and later from the user-interface
// thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "app/HttpClient.h"

class LoadedHttpClient : public HttpClient {
 public:
  // caFile empty: the system's certificate store.
  explicit LoadedHttpClient(std::string modulePath, std::string caFile = std::string(),
                            int timeoutSeconds = 5);
  bool get(const std::string& url, const HttpProxy& proxy, HttpSink& sink) override;

  // The module beside the running program's executable.
  static std::string besideExecutable();

 private:
  std::string modulePath;
  std::string caFile;
  int timeoutSeconds;
  std::once_flag loading;
  // Null when the module could not be loaded. The module itself stays loaded for good.
  std::unique_ptr<HttpClient> client;

  void load();
};
