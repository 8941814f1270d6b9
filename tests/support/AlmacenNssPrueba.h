#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throwaway certificate store for the signing tests, made with the
// system's tools (openssl, certutil, pk12util) in a temporary folder:
// - a test CA (its certificate in the store, without its key);
// - "Firma Prova": a signing certificate issued by the CA, valid now, with
//   its private key;
// - "Caducat": a self-signed certificate with its key that expired a year
//   ago, and "Futur": one that becomes valid in three months.
// The store is protected by the password clave().
class AlmacenNssPrueba
{
public:
    // Without crear, only the temporary folder and ejecutar() are ready.
    explicit AlmacenNssPrueba(bool crear = true);

    bool valido() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    QString carpeta() const { return m_dir.filePath(QStringLiteral("nssdb")); }
    QString clave() const { return QStringLiteral("clau-prova-1234"); }
    // The CA's certificate as a PEM file.
    QString certificadoCa() const { return m_dir.filePath(QStringLiteral("ca.pem")); }

    QString sujetoFirma() const { return QStringLiteral("Joan Prova Instal·lador"); }
    QString emisorFirma() const { return QStringLiteral("Karvo Prova CA"); }
    // Upper-case hex SHA-256 of each certificate.
    const QString &huellaFirma() const { return m_huellaFirma; }
    const QString &huellaCaducat() const { return m_huellaCaducat; }
    const QString &huellaFutur() const { return m_huellaFutur; }

    // Writes the store's folder into the settings file given, under
    // [CERTIFICATS] MagatzemNss.
    bool configurar(const QString &ini) const;

    // Runs a tool of the system; false (with the error kept) when it fails.
    bool ejecutar(const QString &programa, const QStringList &argumentos, QByteArray *salida = nullptr);

private:
    QString huellaDe(const QString &pem);

    QTemporaryDir m_dir;
    QString m_error;
    QString m_huellaFirma;
    QString m_huellaCaducat;
    QString m_huellaFutur;
};
