#include "shell/net/ConexionInternet.h"

#include "kit/Programas.h"

#include <QTcpSocket>
#include <QUrl>

bool HayConexionInternet(const QString &direccion, int esperaMs)
{
    const QUrl url(DireccionConEsquema(direccion.trimmed()));
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    int porDefecto = 80;
    if (esquema == QLatin1String("https"))
        porDefecto = 443;
    else if (esquema == QLatin1String("ftp"))
        porDefecto = 21;

    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(porDefecto)));
    const bool conectado = socket.waitForConnected(esperaMs);
    socket.abort();
    return conectado;
}
