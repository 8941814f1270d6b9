#include "platform/Database.h"
#include "store/EsquemaBase.h"

// The catalogue and reference tables as they ship. The towns and street
// types (Poblaciones, Vias) come with the upgrade, which fills them from
// Poblacions.txt and TipusVia.txt; the columns Destinos.Codigo, Clientes.Via,
// Clientes.Localidad, Clientes.Email and Empresa.Email come with their steps.
// The four catalogues are written by position: their column order is fixed.

void CrearTablasCatalogo(Database &db)
{
    const QString T = QStringLiteral(" TEXT(255)");
    CrearTablaBase(db, QStringLiteral("Destinos"),
                   {QStringLiteral("IdDestino SHORT"), QStringLiteral("Descripcion") + T,
                    QStringLiteral("Indicador LOGICAL")},
                   {QStringLiteral("IdDestino")});
    CrearTablaBase(db, QStringLiteral("Igas"),
                   {QStringLiteral("IdIga SHORT"), QStringLiteral("Descripcion DOUBLE"), QStringLiteral("Tension SHORT"),
                    QStringLiteral("Tipo TEXT(1)"), QStringLiteral("Seccion") + T, QStringLiteral("Indicador LOGICAL")},
                   {QStringLiteral("IdIga")});
    CrearTablaBase(db, QStringLiteral("LineasInteriores"),
                   {QStringLiteral("IdLineaInterior SHORT"), QStringLiteral("Descripcion SHORT"),
                    QStringLiteral("Seccion") + T, QStringLiteral("Tension SHORT"), QStringLiteral("Indicador LOGICAL")},
                   {QStringLiteral("IdLineaInterior")});
    CrearTablaBase(db, QStringLiteral("Receptores"),
                   {QStringLiteral("IdReceptor SHORT"), QStringLiteral("Descripcion") + T,
                    QStringLiteral("Indicador LOGICAL")},
                   {QStringLiteral("IdReceptor")});

    QStringList clientes{QStringLiteral("IdCliente SHORT")};
    for (const char *c : {"Titular"})
        clientes << QLatin1String(c) + T;
    clientes << QStringLiteral("Dni TEXT(50)");
    for (const char *c : {"Direccion", "Numero", "Piso", "Puerta", "Poblacion", "CodigoPostal", "Provincia",
                          "Telefono", "Fax", "Movil"})
        clientes << QLatin1String(c) + T;
    CrearTablaBase(db, QStringLiteral("Clientes"), clientes, {QStringLiteral("IdCliente")});

    QStringList empresa{QStringLiteral("IdEmpresa SHORT"), QStringLiteral("Nombre") + T,
                        QStringLiteral("Dni TEXT(50)")};
    for (const char *c : {"DireccionCompleta", "calle", "Numero", "Piso", "Puerta", "Poblacion", "CodigoPostal",
                          "Provincia"})
        empresa << QLatin1String(c) + T;
    empresa << QStringLiteral("Telefono TEXT(50)") << QStringLiteral("Fax TEXT(50)") << QStringLiteral("Movil") + T
            << QStringLiteral("Registro") + T << QString::fromUtf8("Compañia") + T
            << ColumnasNumeradas(QStringLiteral("campo%1") + T, 1, 5);
    CrearTablaBase(db, QStringLiteral("Empresa"), empresa, {QStringLiteral("IdEmpresa")});

    CrearTablaBase(db, QStringLiteral("Tecnicos"),
                   {QStringLiteral("IdTecnico SHORT"), QStringLiteral("Nombre") + T, QStringLiteral("Apellidos") + T,
                    QStringLiteral("Dni TEXT(50)"), QStringLiteral("Carnet TEXT(50)"), QStringLiteral("Categoria TEXT(1)")},
                   {QStringLiteral("IdTecnico")});
}
