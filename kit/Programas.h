#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// Starts a program with an argument list (never through a shell) and waits
// until it ends. A relative program name is looked for in the program
// folder first, then on the system's search path; the program runs in the
// program folder. 0 once it has ended (its exit code is not examined), -1
// when it cannot be started. Blocks the caller meanwhile.
qint16 EjecutarYEsperar(const QString &programa, const QStringList &argumentos = {});
// The same, with `entrada` written to the program's standard input (which
// is then closed): the way to hand a program a secret, which its command
// line, readable by other users, must never carry. When `salida` is given,
// it receives the program's exit code, or -1 when the program crashed or
// could not be started.
qint16 EjecutarYEsperar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada,
                        int *salida = nullptr);

// True when the path names an existing file; the file name may hold the
// wildcards "*" and "?". Folders do not count.
bool ExisteArchivo(const QString &ruta);

// The project number at the start of a line of a project list: the
// characters up to the first blank, as a 16-bit whole number. A line that
// does not start with one shows the standard error report titled
// "Funciones - ObtenerNumProyecto" and gives 0.
qint16 ObtenerNumProyecto(const QString &linea);

// What "open" means for a path or web address: an existing file, or a text
// without a scheme that names no web site, is a local file; anything else
// is a web address ("www.x.cat" becomes "http://www.x.cat").
QUrl UrlDocumento(const QString &ruta);

// The address with "http://" put in front when it names no scheme.
QString DireccionConEsquema(const QString &direccion);
