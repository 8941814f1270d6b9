#pragma once

#include <QString>
#include <array>

// The company boxes of the company window, as typed.
struct DatosEmpresa
{
    QString nombre;
    QString dniCif;
    QString registro;
    QString calle;
    QString numero;
    QString piso;
    QString puerta;
    QString poblacion;
    QString codigoPostal;
    QString provincia;
    QString telefono;
    QString fax;
    QString movil;
    QString email;
    QString compania;
};

// The boxes and category options of one technician tab.
struct DatosTecnico
{
    QString nombre;
    QString apellidos;
    QString carnet;
    QString dni;
    bool basica = false;
    bool especialista = false;

    bool vacio() const; // all four texts blank
};

using TecnicosEmpresa = std::array<DatosTecnico, 5>;
