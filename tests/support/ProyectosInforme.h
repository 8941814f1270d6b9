#pragma once

// Two stored projects for the document tests: the full fixture project
// (optional sub-boards 0 and 3, 3 straight to a receiver, a sub-board hung on
// differential 2, an optional head differential) and a plain one without any
// sub-board or head differential (ProyectoSencillo::llenarDocumentos).

#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "support/FixtureProject.h"
#include "support/ProyectoSencillo.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace ProyectosInforme {

constexpr qint16 kCompleto = 12;
constexpr qint16 kSencillo = 15;

// Saves both projects; returns false when a save failed.
inline bool guardarAmbos(Database &db)
{
    FixtureProject::prepararTecnico(db);
    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    if (!GuardarProyecto(db, *p, kCompleto, true))
        return false;
    auto s = std::make_unique<ProyectoActual>();
    ProyectoSencillo::llenarDocumentos(*s);
    return GuardarProyecto(db, *s, kSencillo, true);
}

// The files of a folder by name, the hidden ones too.
inline QStringList archivos(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A plain picture of the size given written in the folder; its path.
inline QString imagen(const QTemporaryDir &dir, const QString &nombre, QSize mida)
{
    QImage img(mida, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString ruta = dir.filePath(nombre);
    img.save(ruta);
    return ruta;
}

// Gives the full project a sketch and a site plan, pictures written in
// `fotos` (a wide one and a tall one).
inline void ponerFotos(Database &db, const QTemporaryDir &fotos)
{
    db.execute("UPDATE CabeceraProyecto2 SET RutaCroquis=?, RutaEmplaza=? WHERE IdProyecto=12",
               {imagen(fotos, "croquis.png", {400, 200}), imagen(fotos, "planol.jpg", {300, 600})});
}

// The files a PDF run writes for the full project, by name.
inline const QStringList kArchivos12{
    "12_Baixa_Tensio_I.pdf",
    "12_Calcul_Justificatiu.pdf",
    "12_Calcul_Justificatiu_SubquadreDif_3.pdf",
    "12_Calcul_Justificatiu_SubquadreIGA_1.pdf",
    "12_Calcul_Justificatiu_SubquadreIGA_4.pdf",
    "12_Certificat.pdf",
    "12_Croquis.pdf",
    "12_Emplaçament.pdf",
    "12_Esquema_Unifilar.pdf",
    "12_Esquema_Unifilar_SubquadreDif_3.pdf",
    "12_Esquema_Unifilar_SubquadreIGA_1.pdf",
    "12_Esquema_Unifilar_SubquadreIGA_4.pdf",
    "12_Manteniment.pdf",
    "12_Manteniment2.pdf",
    "12_Solicitud.pdf",
};

} // namespace ProyectosInforme
