#pragma once

#include "platform/RecordSet.h"

#include <QList>
#include <QPageLayout>
#include <QString>

class Database;

// The official documents of a project, one member per report window.
enum class Informe {
    Elec1,
    Elec2,
    Elec2DifOpc,
    Elec2SubcuadroIga,
    Elec2Subcuadro,
    Memoria,
    MemSubcuadroIga,
    MemSubcuadro,
    Certificat,
    Solicitud,
    Manteniment,
    Manteniment2,
    Instruccions,
    EsquemaFV, // the photovoltaic calculator's diagram, of no project
};

// One member of the report windows' table: the window's name and caption,
// the caption a sub-board sheet takes, the PDF file-name suffix, the page
// orientation and what the window takes.
struct MiembroInforme
{
    Informe informe;
    QString ventana;      // "frmRptImprimirElec1"
    QString titulo;       // design caption
    QString tituloHoja;   // caption prefix of a sub-board sheet, followed by its number; empty: none
    QString sufijo;       // "_Baixa_Tensio_I": the file is number + suffix (+ sheet number) + ".pdf"
    QPageLayout::Orientation orientacion;
    bool conProyecto;     // Cargar_Report takes the project number
    bool conIndice;       // ... and a sub-board index
    bool imprimible;      // offers ImprimirReport (not the advice sheet)
};

const QList<MiembroInforme> &MiembrosInforme();
const MiembroInforme &Miembro(Informe informe);

// One document of one stored project: which member, for which project and,
// for a sub-board sheet, which sub-board (index from 0) and whether an
// optional sub-board feeds one receiver directly.
struct DocumentoInforme
{
    Informe informe = Informe::Elec1;
    qint16 proyecto = 0;
    qint16 indice = 0;
    bool directo = false;

    const MiembroInforme &miembro() const { return Miembro(informe); }
    // The caption of its window.
    QString titulo() const;
    // "12_Esquema_Unifilar_SubquadreIGA_3.pdf"; "EsquemaPlaquesSolars.pdf"
    QString nombreArchivo() const;
    // The file name without ".pdf", to name the document in messages.
    QString nombre() const;

    // The recordset of the document: the member's query for the project and
    // the sub-board; an empty recordset for the documents without data.
    RecordSet datos(Database &db) const;
    // The template file name ("rptElec2Sub.rpt"), chosen from the stored
    // project and, for the main diagram with a head differential and the
    // photovoltaic diagram (by its battery capacity), from the recordset's
    // first row.
    QString plantilla(Database &db, const RecordSet &datos) const;

    bool operator==(const DocumentoInforme &) const = default;
};
