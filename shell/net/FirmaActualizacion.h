#pragma once

#include <QString>

#include <optional>

// The signature of an update archive. The maker signs a short statement,
// not the archive itself:
//
//     producte: KarvoOstral
//     versio: 5.56
//     sha256: <the archive's SHA-256, 64 lowercase hex digits>
//
// (three lines, each ended by a line feed). The file beside the archive,
// under its name followed by ".sig", holds the statement followed by the
// line "signatura: " and the base64 of the Ed25519 signature of the
// statement's bytes (as "openssl pkeyutl -sign -rawin" makes it). The
// program takes an archive only when the statement verifies under the
// maker's public key shipped in the program folder, names this product,
// gives the archive's digest and a version not older than the running one
// (versions as the program writes them, compared by value: valorVersion):
// an archive signed once cannot be installed again over a later version.
class FirmaActualizacion
{
public:
    // The public key file in the program folder (PEM).
    static QString rutaClavePublica();
    static QString nombreFirma(const QString &archivo) { return archivo + QStringLiteral(".sig"); }

    // Checks `firma` for `archivo` as above against the PEM file
    // `clavePublica`, the product `producto` and the running version
    // `versionActual`. Empty when the archive may be installed; otherwise
    // why not, in Catalan.
    static QString comprobar(const QString &archivo, const QString &firma, const QString &clavePublica,
                             const QString &producto, const QString &versionActual);

    // The value of a version written as the program's versions are, a
    // number, a point and two digits ("5.55" is 555, "10.00" is 1000), by
    // which versions are compared; none for any other form ("5.6", "5.100",
    // "5"), which the maker's script refuses to sign.
    static std::optional<qint64> valorVersion(const QString &version);

    // The same for this program (Actualizacion::Producto and VersionPrograma):
    // true when the archive may be installed.
    static bool verificar(const QString &archivo, const QString &firma, const QString &clavePublica);
};
