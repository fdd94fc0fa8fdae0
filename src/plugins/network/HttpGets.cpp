// The network plugin: HTTP GETs through QNetworkAccessManager, the only code that uses Qt Network.

#include "downloads/NetworkPlugin.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <cstring>
#include <memory>

namespace {

class QtHttpGet final : public HttpGet {
public:
    QtHttpGet(QNetworkReply* reply, HttpGet::Events events)
        : m_reply(reply)
    {
        // The events are held by the connections too, so that a handler may delete this GET.
        const auto shared = std::make_shared<HttpGet::Events>(std::move(events));
        // Redirects are followed only to the web; a file: or ftp: address is never opened.
        QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
            // Under the user-verified policy the reply waits at each redirect until
            // redirectAllowed is emitted. An abort ends it with an error, and the finished event
            // still runs.
            if (to.scheme() == QLatin1String("https") || to.scheme() == QLatin1String("http"))
                emit reply->redirectAllowed();
            else
                reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [shared] { shared->metaData(); });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [shared] { shared->readyRead(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [shared] { shared->finished(); });
    }

    // The reply may already be gone, since the network manager that made it is its parent.
    ~QtHttpGet() override
    {
        if (!m_reply)
            return;
        // Must come before abort(), which emits finished at once and would call handlers whose
        // owner may be going away.
        m_reply->disconnect();
        if (m_reply->isRunning())
            m_reply->abort();
        // Not a plain delete: this destructor may be running inside one of the reply's own
        // signals.
        m_reply->deleteLater();
    }

    int status() const override
    {
        // 0 also when no HTTP answer has come, as after a failed connection.
        return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }

    qint64 contentLength() const override
    {
        // -1 means the length is unknown. For a resumed GET the server gives the length of the
        // part sent: 4000 when 1000 of 5000 bytes are skipped.
        const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
        return length.isValid() ? length.toLongLong() : -1;
    }

    QByteArray rawHeader(const QByteArray& name) const override
    {
        return m_reply ? m_reply->rawHeader(name) : QByteArray();
    }

    bool isOpen() const override { return m_reply && m_reply->isOpen(); }
    QByteArray readAll() override { return m_reply ? m_reply->readAll() : QByteArray(); }
    bool failed() const override { return !m_reply || m_reply->error() != QNetworkReply::NoError; }

    bool worthRetrying() const override
    {
        // The HTTP status decides first: 503 is retried, 404 is not. Below 400, as when a
        // connection breaks in the middle of a 200, the reply's error decides. NoError also lands
        // in the default, so ask this once failed() is true.
        const int code = status();
        if (code >= 500)
            return true;
        if (code >= 400 || !m_reply)
            return false;
        switch (m_reply->error()) {
        case QNetworkReply::ContentNotFoundError:
        case QNetworkReply::ContentAccessDenied:
        case QNetworkReply::ProtocolUnknownError:
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::SslHandshakeFailedError:
            return false;
        default:
            return true;
        }
    }

    // Tells a host or network that cannot be reached from a request that went wrong later. A
    // transfer timeout, which Qt reports as a cancelled operation, is worth retrying but does not
    // count here.
    bool unreachable() const override
    {
        if (!m_reply)
            return false;
        switch (m_reply->error()) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
            return true;
        default:
            return false;
        }
    }

    QString errorString() const override { return m_reply ? m_reply->errorString() : QString(); }

private:
    QPointer<QNetworkReply> m_reply;
};

class QtHttpClient final : public HttpClient {
public:
    HttpGet* get(const QUrl& url, qint64 from, int timeoutMs, HttpGet::Events events) override
    {
        QNetworkRequest request(url);
        // Without this policy the redirected handler in QtHttpGet would have no say over where the
        // GET goes.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
            QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        // Counts time without any bytes moving, not the whole download, so a slow but steady
        // transfer goes on.
        request.setTransferTimeout(timeoutMs);
        // from = 1000 asks for "bytes=1000-", everything after the first 1000 bytes. A server may
        // ignore it and send the whole file with status 200 instead of 206.
        if (from > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(from) + '-');
        return new QtHttpGet(m_network.get(request), std::move(events));
    }

private:
    QNetworkAccessManager m_network;
};

HttpClient* newClient() { return new QtHttpClient; }

const NetworkPlugin table { &newClient };

} // namespace

extern "C" Q_DECL_EXPORT const void* tovanel_plugin_table(const char* name, int version)
{
    return std::strcmp(name, NetworkPlugin::name) == 0 && version == NetworkPlugin::version ? &table
                                                                                            : nullptr;
}
