#pragma once

#include <QString>

// The detached signature of an update archive: an Ed25519 signature of the
// whole file (64 bytes, as "openssl pkeyutl -sign -rawin" writes it), kept
// beside the archive under its name followed by ".sig", and checked against
// the maker's public key shipped in the program folder.
class FirmaActualizacion
{
public:
    // The public key file in the program folder (PEM).
    static QString rutaClavePublica();
    static QString nombreFirma(const QString &archivo) { return archivo + QStringLiteral(".sig"); }

    // True when `firma` is a valid signature of the whole of `archivo` under
    // the Ed25519 public key of the PEM file `clavePublica`. Any missing or
    // unreadable file, another kind of key or a bad signature gives false.
    static bool verificar(const QString &archivo, const QString &firma, const QString &clavePublica);
};
