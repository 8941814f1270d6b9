#pragma once

#include <QString>

// The printing state shared by the print dialog, the preview and the
// section queries.
struct EstadoImpresion
{
    // Signing certificate chosen in the print dialog; empty = nothing is
    // signed.
    QString CertificadoFirma;
    QString SujetoCertificado;
    QString EmpresaFirma;
    QString PoblacionFirma;
    // Set while the print dialog, the preview or the advice sheet is in
    // use: HaySubcuadrosIga then answers from the stored project.
    bool ModoDocumentos = false;
    // The print dialog's last selection: each project number followed by
    // ";" ("12;15;").
    QString ProyectosSeleccionados;
};

EstadoImpresion &estadoImpresion();
