// The HTTPS module: the network and TLS client (PocoHttpClient) built as a library of its
// own, beside the executable, that the program loads when it first goes online
// (LoadedHttpClient), so that these libraries do not load with every start. It offers one
// C entry point that makes a client; the build names its file (ZT_HTTPS_MODULE_FILE).
#pragma once

class HttpClient;

namespace HttpsModule {
constexpr const char* ENTRY_NAME = "ztCreateHttpsClient";
// caFile empty: the system's certificate store. The caller owns the client.
using Entry = HttpClient* (*)(const char* caFile, int timeoutSeconds);
}  // namespace HttpsModule
