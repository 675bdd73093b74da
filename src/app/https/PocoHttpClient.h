// HttpClient over POCO's sockets and OpenSSL: https only, the server's certificate checked
// against the system's store (or a CA file a test hands in) and its name; every socket
// wait and the name lookup bounded by the time-out. A proxy is used through CONNECT with
// Proxy-Authorization on that request alone, so the credentials never reach the server;
// with a proxy set, no connection goes to the server around it.
#pragma once

#include "app/HttpClient.h"

class PocoHttpClient : public HttpClient {
 public:
  // caFile empty: the system's certificate store.
  explicit PocoHttpClient(std::string caFile = std::string(), int timeoutSeconds = 5);
  bool get(const std::string& url, const HttpProxy& proxy, HttpSink& sink) override;

 private:
  std::string caFile;
  int timeoutSeconds;
};
