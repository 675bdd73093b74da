// The seam between the update check and the network: one HTTPS GET whose reply body is
// handed to a sink as it arrives. Production uses PocoHttpClient, loaded by
// LoadedHttpClient; tests hand in a client aimed at their own local server (or a fake).
// Blocking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An HTTP proxy reached with CONNECT; the credentials go to the proxy only.
struct HttpProxy {
  std::string host;
  std::uint16_t port = 0;
  std::string user;
  std::string password;
  bool isSet() const { return !host.empty(); }
};

class HttpSink {
 public:
  virtual ~HttpSink() = default;
  // Before the body: the length the server announced, -1 when it announced none. False
  // refuses the reply.
  virtual bool begin(long long announcedLength) = 0;
  // One piece of the body; false stops the transfer (the request then fails).
  virtual bool write(const char* data, std::size_t size) = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // GETs the address (https only) through the proxy when one is set. True when the
  // server answered 200 and the whole body reached the sink (as long as announced, when
  // it announced a length); false on any failure: name lookup, connection, certificate,
  // time-out, error status, early close, or a sink that refused.
  virtual bool get(const std::string& url, const HttpProxy& proxy, HttpSink& sink) = 0;
};
