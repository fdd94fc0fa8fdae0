#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// HTTP as the network plugin (the only code that uses Qt Network) offers it to the Downloader.
// Abstract classes in a header only: the program and the plugin share no code of ours.

// One GET under way. Deleting it stops the transfer (no event follows) and lets its reply go.
class HttpGet {
public:
    // Called on the thread the client lives on, from the event loop.
    struct Events {
        std::function<void()> metaData; // the status and headers came (or changed)
        std::function<void()> readyRead;
        std::function<void()> finished; // the transfer ended, whole or not
    };

    virtual ~HttpGet() = default;
    virtual int status() const = 0; // the HTTP status code, 0 while none came
    virtual qint64 contentLength() const = 0; // -1 when not given
    virtual QByteArray rawHeader(const QByteArray& name) const = 0;
    virtual bool isOpen() const = 0; // the body can be read
    virtual QByteArray readAll() = 0;
    // The transfer ended on a network error (an HTTP error status is no network error).
    virtual bool failed() const = 0;
    // Another try may cure the failure: a missing file or a refused request will not.
    virtual bool worthRetrying() const = 0;
    // The server was not reached at all: no network, no such host, nothing listening.
    virtual bool unreachable() const = 0;
    virtual QString errorString() const = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // GETs `url` (from byte `from` on when above 0, with a Range request), following redirects
    // only to http and https, at most five; the transfer fails after `timeoutMs` without a byte.
    virtual HttpGet* get(const QUrl& url, qint64 from, int timeoutMs, HttpGet::Events events) = 0;
};

// The table of libtovanel-network.so (Plugins::load<NetworkPlugin>()).
struct NetworkPlugin {
    static constexpr const char* name = "network";
    static constexpr int version = 1;
    HttpClient* (*newClient)();
};
