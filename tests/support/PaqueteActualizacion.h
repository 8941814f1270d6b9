#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The maker's side of an update, for tests: a key pair made with the
// project's signing script, the update archive (a zip encrypted with
// AES-256 by 7z) and its detached signature.
class PaqueteActualizacion
{
public:
    struct Entrada
    {
        QString nombre;
        QByteArray contenido;
        int modo = 0644; // 0755 for a program; 0120777 makes a link whose target is the content
    };

    // Makes a key pair in `carpeta` (actualitzacio_privada.pem and
    // actualitzacio_publica.pem).
    static bool crearClaves(const QString &carpeta);
    // An AES-256 zip of the entries (plain files), made with 7z.
    static bool crearZip(const QString &archivo, const QList<Entrada> &entradas, const QString &clave);
    // An unencrypted zip that holds the entries exactly as given, names and
    // kinds included (for entries that must be refused).
    static bool crearZipCrudo(const QString &archivo, const QList<Entrada> &entradas);
    // The same, with every header declaring each entry `declarado` bytes
    // long once unpacked (an archive that claims more than it holds).
    static bool crearZipDeclarado(const QString &archivo, const QList<Entrada> &entradas, quint32 declarado);
    // Writes archivo + ".sig" with the private key: the signed statement of
    // the product (the program's when empty), the version (the running
    // program's when empty) and the archive's digest.
    static bool firmar(const QString &archivo, const QString &clavePrivada, const QString &version = {},
                       const QString &producto = {});
};
