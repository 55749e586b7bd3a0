#pragma once
// The side of HttpClient that speaks Qt Network, made by the network module
// (loadable/NetworkModule.cpp) when the first client is made.

#include "platform/net/HttpClient.h"

namespace net {

class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual quint64 get(const QUrl& url, HttpClient::Done done, HttpOptions options) = 0;
    virtual quint64 get(const QString& address, HttpClient::Done done, HttpOptions options) = 0;
    virtual void cancel(quint64 id) = 0;
    virtual void cancelAll() = 0;
    virtual bool isPending(quint64 id) const = 0;
    virtual int pendingCount() const = 0;
};

// The module's exported maker.
using MakeHttpBackend = HttpBackend* (*)();
inline constexpr const char* kNetworkModule = "kd_network";
inline constexpr const char* kMakeHttpBackend = "kdMakeHttpBackend";

}  // namespace net
