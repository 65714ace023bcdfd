/*
 * Answers HTTP requests from a table of routes inside the test's own event loop, so that loop has
 * to run while a client waits. Each connection collects bytes up to the blank line behind the
 * headers, records the path in requested and hands the socket to Serve. Serve sends a 404, a
 * redirect, a whole body or a body byte by byte, and then closes the connection. A route must be
 * set before its request arrives.
 */
#include "ScriptedHttpServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

ScriptedHttpServer::ScriptedHttpServer()
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            // Shared by both handlers of this connection and freed when the socket disconnects.
            auto *request = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n") || request->isEmpty())
                    return;
                // "GET /path HTTP/1.1"
                const QByteArray path = request->split(' ').value(1);
                request->clear();
                requested << QString::fromUtf8(path);
                socket->setProperty("path", path);
                Serve(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
                delete request;
                socket->deleteLater();
            });
        }
    });
    server_.listen(QHostAddress::LocalHost);
}

QUrl ScriptedHttpServer::Address(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void ScriptedHttpServer::Serve(QTcpSocket *socket)
{
    const QByteArray path = socket->property("path").toByteArray();
    if (!routes_.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Closes only after the pending bytes are written, so the answer is not cut off.
        socket->disconnectFromHost();
        return;
    }
    const Answer answer = routes_.value(path);
    if (!answer.location.isEmpty()) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + answer.location +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                  "\r\nConnection: close\r\n\r\n");
    if (answer.trickleMs <= 0) {
        socket->write(answer.body);
        socket->disconnectFromHost();
        return;
    }
    // A child of the socket, so it goes when the socket goes. A body of 3 bytes at 50 ms is sent
    // at about 50, 100 and 150 ms, and the tick at 200 ms closes the connection.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, answer] {
        if (*sent >= answer.body.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(answer.body.mid((*sent)++, 1));
    });
    timer->start(answer.trickleMs);
}
