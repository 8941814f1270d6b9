#pragma once

#include "shell/NombresActualizacion.h"

#include <QObject>
#include <QString>
#include <QUrl>

// A small FTP client for the software update, over libcurl: passive mode,
// binary transfers, one connection kept between the calls. The connection
// is protected with TLS (explicit FTPS) whenever the server offers it, and
// then the server's certificate must be valid for its name; a server
// without TLS is used in plain FTP.
//
// Every operation starts by raising EstatFTP with its status line, in
// Catalan when the run state's language is "cat" and in Spanish when it is
// "esp" (no line otherwise). Downloads are received in blocks of 255 bytes,
// with a FileTransferProgress event after each block and pending events
// processed, so the window that shows them stays alive.
//
// The user and password are handed to the library only; they are never
// part of an address, a status line or a log line.
class cFTP : public QObject
{
    Q_OBJECT
public:
    static constexpr int Bloque = 255;

    explicit cFTP(QObject *parent = nullptr);
    ~cFTP() override;

    void CloseConnection();
    // Connects and logs in; `servidor` is a host name or address, with an
    // optional ":port". True when connected.
    bool OpenConnection(const QString &servidor, const QString &usuario, const QString &clave);
    // Downloads the remote file of the current folder into the local path
    // (an older file is replaced); true when the whole file was received.
    // Closes the connection after a complete download. A file larger than
    // `maximo` bytes is refused: by the size the server announces, before
    // the local file is made, and by what the server sends, as soon as the
    // excess arrives; demasiadoGrande() then says so. A download that fails
    // once the local file is made removes it.
    bool FTPDownloadFile(const QString &local, const QString &remoto,
                         qint64 maximo = Actualizacion::MaximoArchivo);
    // True when the last download was refused for its size.
    bool demasiadoGrande() const { return m_demasiadoGrande; }
    // Changes the remote current folder; true when it exists.
    bool SetFTPDirectory(const QString &carpeta);
    // The size of a remote file of the current folder (its low 32 bits):
    // -1 when there is no such file, -2 on any other failure.
    qint32 GetFTPFileSize(const QString &archivo);

    // A PEM file of certificates trusted for the server's TLS certificate
    // instead of the system's; empty for the system's.
    void setCertificadosConfianza(const QString &archivo) { m_certificados = archivo; }
    // Seconds allowed to reach a server.
    void setEsperaConexion(int segundos) { m_esperaConexion = segundos; }

    bool conectado() const { return m_curl != nullptr; }

Q_SIGNALS:
    void FileTransferProgress(qint32 lCurrentBytes, qint32 lTotalBytes);
    void EstatFTP(const QString &Miss);

private:
    struct Descarga;
    struct Llamadas; // what the library calls back

    void estado(const char *cat, const char *esp);
    void cerrar();
    QUrl direccion(const QString &ruta) const;
    int consultar(const QUrl &url); // a request without data: the library's result code
    qint64 tamano(const QString &archivo); // as GetFTPFileSize, the whole size

    void *m_curl = nullptr;
    QUrl m_servidor;
    QString m_carpeta; // the remote current folder, relative to the login folder
    QString m_certificados;
    int m_esperaConexion = 20;
    qint64 m_ultimoPaso = 0;
    bool m_demasiadoGrande = false;
};
