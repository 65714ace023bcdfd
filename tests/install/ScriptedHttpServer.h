#pragma once
// A tiny HTTP server on 127.0.0.1 inside the test process, for answers a plain file server
// does not give: redirects and bodies that trickle in byte by byte.
#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class ScriptedHttpServer : public QObject {
public:
    struct Answer {
        QByteArray location; // when set: "302 Found" to this address
        QByteArray body;     // otherwise "200 OK" with this body
        int trickleMs = 0;   // > 0: one byte of the body per interval
    };
    ScriptedHttpServer();
    bool Started() const { return server_.isListening(); }
    QUrl Address(const QString &path = QString()) const;
    void Route(const QByteArray &path, const Answer &answer) { routes_[path] = answer; }
    // The paths asked for, in order.
    QStringList requested;

private:
    void Serve(QTcpSocket *socket);
    QTcpServer server_;
    QMap<QByteArray, Answer> routes_;
};
