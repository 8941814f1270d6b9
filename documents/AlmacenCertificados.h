#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One signing certificate of the user's store: a certificate with its
// private key.
struct CertificadoDisponible
{
    QString sujeto;        // the subject's full name, as text
    QString emisor;        // the common name of the issuer
    QString identificador; // SHA-256 fingerprint of the certificate, upper-case hex
    QString apodo;         // the store's own name for it
    QDateTime validoDesde;
    QDateTime validoHasta;
    QByteArray der;

    bool validoEn(const QDateTime &momento) const;
};

// The user's certificate store: the NSS database that the desktop's browsers
// and the PDF tools share. Its folder is the setting [CERTIFICATS]
// MagatzemNss of karvo.ini, by default ~/.pki/nssdb.
//
// The security library behind it opens one database per run: the first
// opening fixes the folder until the program ends.
//
// The store's password, when it has one, is asked once by the window that
// lists the certificates and kept in memory only, for the rest of the run.
class AlmacenCertificados
{
public:
    // The folder the setting names (or the default).
    static QString carpetaConfigurada();

    // False when the configured folder holds no certificate database at
    // all (the folder missing too): the user has no store yet, which is
    // an empty store rather than a fault.
    static bool existe();

    // Opens the store; false, with the reason in motivo, when the folder
    // holds no certificate database, another folder was opened earlier in
    // this run, or the folder (or its list of modules) is not the user's or
    // root's or may be written by group or others.
    static bool abrir(QString *motivo = nullptr);
    static bool abierto();
    static QString carpetaAbierta();

    // True when the store is protected by a password not yet given (or
    // given wrong) in this run.
    static bool necesitaClave();
    // Checks the password against the store; a right one is kept for the
    // run, a wrong one is forgotten. Returns at once either way.
    static bool comprobarClave(const QString &clave);
    // Keeps a password without checking it; it is checked at its next use.
    static void guardarClave(const QString &clave);
    // Forgets the password and closes the session it opened.
    static void olvidarClave();
    // Opens a session with the kept password before a signing; true when
    // the store needs none or the kept one is right. Returns at once.
    static bool iniciarSesion();

    // The certificates with a private key that may sign documents, in the
    // store's order (see aptoParaFirmar).
    static QList<CertificadoDisponible> certificados();
    // Those valid at the moment given (neither expired nor not yet valid).
    static QList<CertificadoDisponible> certificadosValidos(const QDateTime &momento);
    // The certificate with this fingerprint, valid or not.
    static std::optional<CertificadoDisponible> buscar(const QString &identificador);

    static QString huella(const QByteArray &der);

    // Whether a certificate (DER) may sign documents: its key usage, when
    // it states one, allows digital signature or non-repudiation, and its
    // extended key usage, when it states one, allows document signing,
    // e-mail protection or any purpose. False as well before the store is
    // open.
    static bool aptoParaFirmar(const QByteArray &der);

    // Arms the answer to the security library's password request for one
    // operation: its first request gets the kept password, every further
    // one is refused, so a wrong password ends the operation instead of
    // being offered again and again.
    static void armarRespuestaClave();
};
