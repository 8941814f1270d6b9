#pragma once

#include <QString>

// The boxes of the customer register's data panel, as typed; `via` is the
// street-type name marked in its list ("" when none is marked).
struct DatosCliente
{
    QString titular;
    QString dniCif;
    QString via;
    QString direccion;
    QString numero;
    QString piso;
    QString puerta;
    QString poblacion;
    QString localidad;
    QString codigoPostal;
    QString provincia;
    QString telefono;
    QString fax;
    QString movil;
    QString email;
};
