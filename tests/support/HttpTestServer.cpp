/*
 * Answers HTTP requests from an in-memory table of files, bending the reply by the fault set for
 * the path. onConnection() gathers bytes per socket and cuts out whole request heads; answer()
 * logs and counts each one, then picks the status, range and body. It all runs from socket and
 * timer signals, so the thread owning the server needs a running event loop. listen() must succeed
 * before base() gives a usable address, since the port is chosen there.
 */
#include "HttpTestServer.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

HttpTestServer::HttpTestServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpTestServer::onConnection);
}

bool HttpTestServer::listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString HttpTestServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

int HttpTestServer::requestsFor(const QString& path) const { return m_count.value(path); }

void HttpTestServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Shared by both handlers: a request may close the connection while it is answered.
        auto buffer = std::make_shared<QByteArray>();
        // The socket deletes itself once the peer or a fault closes it; timers parented to it go
        // too.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Keep-alive: answer every whole request head in the buffer.
            for (int end = int(buffer->indexOf("\r\n\r\n")); end >= 0;
                 end = int(buffer->indexOf("\r\n\r\n"))) {
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                answer(socket, head);
                // Faults that close the connection end the loop, so later heads in the buffer go
                // unanswered.
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return;
            }
        });
    }
}

void HttpTestServer::answer(QTcpSocket* socket, const QByteArray& request)
{
    const QList<QByteArray> lines = request.split('\n');
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes. Of "GET /a.mp3
    // HTTP/1.1" the second word is the path.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    QString path = QString::fromLatin1(first.value(1));
    QByteArray range;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("range:"))
            range = line.mid(6).trimmed();
    m_log << QStringLiteral("GET ") + path
            + (range.isEmpty() ? QString() : QStringLiteral(" Range: ") + QString::fromLatin1(range));
    // Counted under the path as requested, before "/moved" is cut off, so a redirected download
    // adds one to "/a.mp3" and one to "/moved/a.mp3". The first request gives nth 1.
    const int nth = ++m_count[path];

    auto send = [socket](const QByteArray& status, const QList<QByteArray>& headers, const QByteArray& body) {
        QByteArray out = "HTTP/1.1 " + status + "\r\n";
        for (const QByteArray& h : headers)
            out += h + "\r\n";
        out += "\r\n" + body;
        socket->write(out);
    };

    bool moved = false;
    if (path.startsWith(QLatin1String("/moved/"))) {
        // Drops the six characters of "/moved" and keeps the slash: "/moved/a.mp3" becomes
        // "/a.mp3", so files and faults are looked up under the original name.
        path = path.mid(6);
        moved = true;
    }
    const Fault fault = m_faults.value(path, Fault::None);
    if (!m_files.contains(path) || fault == Fault::NotFound) {
        send("404 Not Found", { "Content-Length: 9" }, "not found");
        return;
    }
    // The moved flag keeps the redirect from repeating: the second request, under /moved, falls
    // through and gets the file.
    if (!moved && fault == Fault::Redirect) {
        send("302 Found",
            { "Location: " + (base() + QStringLiteral("/moved") + path).toLatin1(), "Content-Length: 0" },
            {});
        return;
    }
    if (fault == Fault::RedirectToFile) {
        send("302 Found", { "Location: file:///etc/passwd", "Content-Length: 0" }, {});
        return;
    }

    const QByteArray& whole = m_files.value(path);
    qint64 from = 0;
    static const QRegularExpression rangeForm(QStringLiteral("^bytes=(\\d+)-$"));
    const auto m = rangeForm.match(QString::fromLatin1(range));
    // Only the open form "bytes=N-" with N inside the file counts. Any other range, or N at or
    // past the end, gets the whole file with 200.
    const bool partial = m.hasMatch() && fault != Fault::IgnoreRange
        && m.captured(1).toLongLong() < whole.size();
    if (partial)
        from = m.captured(1).toLongLong();
    const QByteArray body = whole.mid(from);
    QList<QByteArray> headers { "Content-Type: audio/mpeg", "Accept-Ranges: bytes" };
    const QByteArray status = partial ? "206 Partial Content" : "200 OK";
    // For "bytes=4-" on a file of 10 bytes, the body is the last 6 and the header says "bytes
    // 4-9/10".
    if (partial)
        headers << "Content-Range: bytes " + QByteArray::number(from) + '-'
                + QByteArray::number(whole.size() - 1) + '/' + QByteArray::number(whole.size());

    switch (fault) {
    case Fault::DropHalf:
    case Fault::DropHalfOnce:
        // The length announced is that of the full body, but half is sent: 5 of 10 bytes. With
        // DropHalfOnce, nth above 1 leaves the switch for the normal answer, so a retry succeeds.
        if (fault == Fault::DropHalf || nth == 1) {
            headers << "Content-Length: " + QByteArray::number(body.size());
            send(status, headers, body.left(body.size() / 2));
            socket->flush();
            socket->disconnectFromHost();
            return;
        }
        break;
    case Fault::WrongLength:
        headers << "Content-Length: " + QByteArray::number(body.size() + 1);
        send(status, headers, body);
        socket->flush();
        socket->disconnectFromHost();
        return;
    case Fault::Stall:
        // The connection stays open with the promised body never sent, so the client has to give
        // up by itself.
        headers << "Content-Length: " + QByteArray::number(body.size());
        send(status, headers, {});
        return;
    case Fault::Slow: {
        headers << "Content-Length: " + QByteArray::number(body.size());
        send(status, headers, {});
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qint64>(0);
        // Each tick sends up to 512 bytes: a body of 1200 goes out as 512, 512 and 176, then the
        // timer stops. The offset is shared through a pointer because it must outlive this call
        // and change between ticks.
        connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
            const QByteArray piece = body.mid(*sent, 512);
            *sent += piece.size();
            socket->write(piece);
            if (*sent >= body.size())
                timer->stop();
        });
        timer->start(5);
        return;
    }
    default:
        break;
    }
    headers << "Content-Length: " + QByteArray::number(body.size());
    send(status, headers, body);
}
