#pragma once

#include <QProcess>
#include <QString>

// A real FTP server on 127.0.0.1 for one test (pyftpdlib), started by the
// constructor and stopped by the destructor. It serves one folder to one
// user; with a certificate and key it requires TLS.
class ServidorFtpPrueba
{
public:
    ServidorFtpPrueba(const QString &carpeta, const QString &usuario, const QString &clave,
                      const QString &certificado = {}, const QString &clavePrivada = {});
    ~ServidorFtpPrueba();

    bool iniciado() const { return m_puerto != 0; }
    quint16 puerto() const { return m_puerto; }
    // "127.0.0.1:<port>", as an update server setting.
    QString direccion() const;

    // Makes a self-signed certificate for 127.0.0.1 and its key in the
    // folder (certificat.pem, clau.pem); true when made.
    static bool crearCertificado(const QString &carpeta);
    // A port of 127.0.0.1 where nothing listens (the same for the whole run).
    static quint16 puertoCerrado();

private:
    QProcess m_proceso;
    quint16 m_puerto = 0;
};
