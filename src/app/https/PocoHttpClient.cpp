#include "app/https/PocoHttpClient.h"

#include <Poco/Exception.h>
#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPSClientSession.h>
#include <Poco/Net/NetSSL.h>
#include <Poco/Net/RejectCertificateHandler.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/Net/SecureStreamSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/String.h>
#include <Poco/URI.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

using Poco::Net::SocketAddress;
using Poco::Net::StreamSocket;

namespace {

struct Lookup {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::vector<SocketAddress> addresses;
};

// getaddrinfo cannot be given a time-out: it runs on a thread of its own, and a lookup
// that takes too long is left to finish (and be dropped) there.
std::vector<SocketAddress> resolveWithin(const std::string& host, std::uint16_t port,
                                         int seconds) {
  auto state = std::make_shared<Lookup>();
  std::thread([state, host, port] {
    std::vector<SocketAddress> found;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = AF_UNSPEC;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) == 0) {
      for (addrinfo* a = list; a; a = a->ai_next)
        if (a->ai_family == AF_INET || a->ai_family == AF_INET6)
          found.emplace_back(a->ai_addr, static_cast<poco_socklen_t>(a->ai_addrlen));
      ::freeaddrinfo(list);
    }
    std::lock_guard<std::mutex> lock(state->mutex);
    state->addresses = std::move(found);
    state->finished = true;
    state->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(state->mutex);
  state->done.wait_for(lock, std::chrono::seconds(seconds), [&] { return state->finished; });
  return state->finished ? state->addresses : std::vector<SocketAddress>();
}

bool connectAny(StreamSocket& socket, const std::vector<SocketAddress>& addresses,
                const Poco::Timespan& timeout) {
  for (const SocketAddress& address : addresses) {
    try {
      StreamSocket candidate;
      candidate.connect(address, timeout);
      candidate.setReceiveTimeout(timeout);
      candidate.setSendTimeout(timeout);
      socket = candidate;
      return true;
    } catch (const Poco::Exception&) {
    }
  }
  return false;
}

// Bounds a phase of blocking socket work as a whole: when the time runs out the socket is
// shut down, so every wait on it returns at once. (POCO's TLS layer, on a blocking
// socket, waits out a receive time-out and then polls once more for as long.)
class Watchdog {
 public:
  Watchdog(int fd, int seconds) : thread([this, fd, seconds] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!changed.wait_for(lock, std::chrono::seconds(seconds), [this] { return disarmed; }))
        ::shutdown(fd, SHUT_RDWR);
    }) {}
  ~Watchdog() { disarm(); }
  void disarm() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      disarmed = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool disarmed = false;
  std::thread thread;
};

// A session over a socket connected (and tunnelled) here, given no host of its own: a
// session that knows a host closes a connected socket before any request that does not
// keep the connection alive and dials that host itself, around the tunnel and the
// time-outs set up here. The request names the server in its Host field.
class AttachedSession : public Poco::Net::HTTPSClientSession {
 public:
  AttachedSession(Poco::Net::Context::Ptr context, const Poco::Net::SecureStreamSocket& socket)
      : HTTPSClientSession(context) {
    attachSocket(socket);
  }
};

void initializeSslOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    Poco::Net::initializeSSL();
    // Without this the manager would look for an application configuration; a
    // certificate that fails verification is refused, never asked about.
    Poco::Net::Context::Ptr none = new Poco::Net::Context(
        Poco::Net::Context::TLS_CLIENT_USE, "", "", "", Poco::Net::Context::VERIFY_RELAXED, 9,
        true);
    Poco::Net::SSLManager::instance().initializeClient(
        nullptr, new Poco::Net::RejectCertificateHandler(false), none);
  });
}

}  // namespace

PocoHttpClient::PocoHttpClient(std::string caFile, int timeoutSeconds)
    : caFile(std::move(caFile)), timeoutSeconds(timeoutSeconds) {}

bool PocoHttpClient::get(const std::string& url, const HttpProxy& proxy, HttpSink& sink) {
  using namespace Poco::Net;
  try {
    const Poco::URI uri(url);
    if (Poco::icompare(uri.getScheme(), "https") != 0 || uri.getHost().empty()) return false;
    initializeSslOnce();
    const Poco::Timespan timeout(timeoutSeconds, 0);
    const std::string host = uri.getHost();
    const std::uint16_t port = uri.getPort();

    StreamSocket plain;
    const std::vector<SocketAddress> addresses =
        proxy.isSet() ? resolveWithin(proxy.host, proxy.port, timeoutSeconds)
                      : resolveWithin(host, port, timeoutSeconds);
    if (!connectAny(plain, addresses, timeout)) return false;
    // From the connection to the reply's head: one time-out for the whole exchange.
    Watchdog setup(plain.impl()->sockfd(), timeoutSeconds);
    if (proxy.isSet()) {
      // The tunnel: the proxy sees the credentials and the target's name and port, and
      // nothing of what follows inside TLS.
      HTTPClientSession tunnel(plain);
      tunnel.setTimeout(timeout);
      HTTPRequest connect(HTTPRequest::HTTP_CONNECT, host + ":" + std::to_string(port),
                          HTTPMessage::HTTP_1_1);
      connect.setHost(host, port);
      if (!proxy.user.empty())
        HTTPBasicCredentials(proxy.user, proxy.password).proxyAuthenticate(connect);
      tunnel.sendRequest(connect);
      HTTPResponse answer;
      tunnel.receiveResponse(answer);
      if (answer.getStatus() != HTTPResponse::HTTP_OK) return false;
      plain = tunnel.detachSocket();
    }

    Context::Ptr context = new Context(Context::TLS_CLIENT_USE, "", "", caFile,
                                       Context::VERIFY_RELAXED, 9, caFile.empty());
    context->disableProtocols(Context::PROTO_SSLV2 | Context::PROTO_SSLV3 |
                              Context::PROTO_TLSV1 | Context::PROTO_TLSV1_1);
    SecureStreamSocket secure = SecureStreamSocket::attach(plain, host, context);
    secure.setReceiveTimeout(timeout);
    secure.setSendTimeout(timeout);
    AttachedSession session(context, secure);
    session.setTimeout(timeout);
    HTTPRequest request(HTTPRequest::HTTP_GET, uri.getPathEtc(), HTTPMessage::HTTP_1_1);
    request.setHost(host, port);
    request.setKeepAlive(false);
    session.sendRequest(request);
    HTTPResponse response;
    std::istream& body = session.receiveResponse(response);
    setup.disarm();
    if (response.getStatus() != HTTPResponse::HTTP_OK) return false;
    const long long announced = response.hasContentLength() ? response.getContentLength64() : -1;
    if (!sink.begin(announced)) return false;
    char buffer[8192];
    long long received = 0;
    for (;;) {
      body.read(buffer, sizeof buffer);
      const std::streamsize n = body.gcount();
      if (n > 0) {
        received += n;
        if (!sink.write(buffer, static_cast<std::size_t>(n))) return false;
      }
      if (!body) break;
    }
    if (body.bad()) return false;
    return announced < 0 || received == announced;
  } catch (const Poco::Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}
