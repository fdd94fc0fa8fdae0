#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the download tests: it serves bytes by path and can
// be told to misbehave per path the ways real servers do. Nothing leaves this machine.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    enum class Fault {
        None,
        NotFound, // 404
        DropHalf, // sends the headers and half the body, then closes (every time)
        DropHalfOnce, // the same on the first request only
        IgnoreRange, // always answers 200 with the whole file
        WrongLength, // claims one byte more than it sends, then closes
        Slow, // sends the body in small pieces with pauses
        Redirect, // 302 to the same path under /moved
        RedirectToFile, // 302 to a file: address
        Stall, // sends the headers, then nothing
    };

    explicit HttpTestServer(QObject* parent = nullptr);
    bool listen(); // on a free port of 127.0.0.1
    QString base() const; // http://127.0.0.1:PORT

    void serve(const QString& path, const QByteArray& bytes) { m_files.insert(path, bytes); }
    void setFault(const QString& path, Fault fault) { m_faults.insert(path, fault); }
    // One line per request: "GET /path" or "GET /path Range: bytes=N-".
    const QStringList& log() const { return m_log; }
    int requestsFor(const QString& path) const;

private:
    void onConnection();
    void answer(QTcpSocket* socket, const QByteArray& request);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_files;
    QHash<QString, Fault> m_faults;
    QHash<QString, int> m_count;
    QStringList m_log;
};
