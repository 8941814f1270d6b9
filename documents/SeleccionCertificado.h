#pragma once

#include "documents/AlmacenCertificados.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Database;

// The choice of the signing certificate behind the window
// frmSelecCertificado: the certificates offered, the company and town
// proposed for the stamp, and the four signing values of the printing
// state that "Firmar" sets and "Cancel·lar" empties.
class SeleccionCertificado
{
public:
    // Asks the user for the store's password; nullopt when cancelled.
    using PedirClave = std::function<std::optional<QString>()>;

    explicit SeleccionCertificado(Database &db);

    // The loading: opens the store (asking its password when it has one
    // not yet given in this run), lists the certificates with a private key
    // valid today and proposes the installing company's name and town.
    // False, after one message (none when the password was cancelled), when
    // the window must close without a choice; the signing values are then
    // left as they were.
    bool cargar(const PedirClave &pedirClave);
    // True when the last loading failed after telling the user why.
    bool avisoMostrado() const { return m_avisoMostrado; }

    const QList<CertificadoDisponible> &certificados() const { return m_certificados; }
    const QString &empresa() const { return m_empresa; }
    const QString &poblacion() const { return m_poblacion; }

    // "Firmar" with the row selected (-1 for none) and the two boxes as
    // typed. False, after "No s'ha seleccionat cap certificat", when no
    // row is selected: nothing changes and the window stays open.
    bool firmar(int fila, const QString &empresa, const QString &poblacion) const;

    // "Cancel·lar": empties the four signing values.
    static void cancelar();

    static const QString TituloAplicacion;

private:
    bool abrirAlmacen(const PedirClave &pedirClave);

    Database &m_db;
    QList<CertificadoDisponible> m_certificados;
    QString m_empresa;
    QString m_poblacion;
    bool m_avisoMostrado = false;
};
