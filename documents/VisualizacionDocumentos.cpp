#include "documents/VisualizacionDocumentos.h"

#include "documents/PrepararEsquema.h"
#include "documents/PrepararMemoria.h"
#include "platform/FailureReport.h"

#include <QMap>

namespace {

// The work tables each document reads, in the order they are rebuilt.
QList<Preparacion> requisitos(Informe informe)
{
    switch (informe) {
    case Informe::Elec2:
    case Informe::Elec2DifOpc:
        // The main diagram prints the optional sub-boards' table too: it is
        // rebuilt (emptied when there is none) with it.
        return {Preparacion::Esquema, Preparacion::EsquemaSubcuadroIga};
    case Informe::Elec2SubcuadroIga:
        return {Preparacion::EsquemaSubcuadroIga};
    case Informe::Elec2Subcuadro:
        return {Preparacion::EsquemaSubcuadro};
    case Informe::Memoria:
    case Informe::MemSubcuadroIga:
    case Informe::MemSubcuadro:
        return {Preparacion::Memoria};
    default:
        return {};
    }
}

} // namespace

QList<DocumentoInforme> PrepararVisualizacion(Database &db, qint16 proyecto, const CopiasDocumentos &marcados,
                                              FailureReport &informe)
{
    // Each preparation runs once; what it answered is kept for every
    // document that reads its tables.
    QMap<Preparacion, bool> preparadas;
    const auto preparada = [&](Preparacion p) {
        if (!preparadas.contains(p)) {
            bool correcta = false;
            informe.attempt([&] { correcta = GeneracionDocumentos::preparar(db, p, proyecto); });
            preparadas.insert(p, correcta);
        }
        return preparadas.value(p);
    };
    preparada(Preparacion::Esquema);
    preparada(Preparacion::Memoria);

    // The six documents one by one, in the order of the print run. The
    // diagram and the calculation are planned from the stored project (one
    // sheet per sub-board); the others have one sheet each, or two.
    QList<DocumentoInforme> documentos;
    const auto planificado = [&](int CopiasDocumentos::*documento) {
        if (marcados.*documento < 1)
            return;
        CopiasDocumentos solo;
        solo.*documento = 1;
        QList<PasoDocumento> pasos;
        if (!informe.attempt([&] { pasos = GeneracionDocumentos::planificar(db, proyecto, solo); }))
            return;
        for (const PasoDocumento &p : pasos) {
            bool listo = true;
            for (Preparacion r : requisitos(p.documento.informe))
                listo = preparada(r) && listo;
            if (listo)
                documentos << p.documento;
        }
    };
    const auto unico = [&](int marcado, std::initializer_list<Informe> hojas) {
        if (marcado < 1)
            return;
        for (Informe hoja : hojas)
            documentos << DocumentoInforme{hoja, proyecto, 0, false};
    };
    unico(marcados.elec1, {Informe::Elec1});
    planificado(&CopiasDocumentos::elec2);
    planificado(&CopiasDocumentos::elec3);
    unico(marcados.certi, {Informe::Certificat});
    unico(marcados.solicitud, {Informe::Solicitud});
    unico(marcados.mante, {Informe::Manteniment, Informe::Manteniment2});
    return documentos;
}

bool PrepararDocumento(Database &db, const DocumentoInforme &documento)
{
    bool correcta = true;
    for (Preparacion r : requisitos(documento.informe))
        correcta = GeneracionDocumentos::preparar(db, r, documento.proyecto) && correcta;
    return correcta;
}
