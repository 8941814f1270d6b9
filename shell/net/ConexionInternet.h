#pragma once

#include <QString>

// True when a connection to the address's host can be made within the
// wait (in ms). An address without a scheme is taken as "http://"; the
// port is the address's own or the scheme's (http 80, https 443, ftp 21).
// Nothing is shown.
bool HayConexionInternet(const QString &direccion, int esperaMs = 5000);
