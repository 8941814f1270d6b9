/*
 * Derives everything a report document needs from its kind, its project and, for subpanel sheets,
 * its index. A static table supplies the fixed titles and file suffixes, and two switches over the
 * same kinds choose the query and the layout. The rows have to be fetched before the layout is
 * chosen, because two kinds pick theirs from a value in the first row. The index counts from 0 and
 * goes into the queries as it is, while titles and file names show it plus one.
 */
#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "documents/TextInforme.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"

#include <QDir>

namespace {

using O = QPageLayout::Orientation;

} // namespace

// The rows must stand in the order of the Informe values, because Miembro() uses the value as the
// position in the list. A new kind needs its row at the matching place here, and its case in
// datos() and in plantilla(). The list is built once, on first use, so references into it stay
// valid while the program runs.
const QList<MiembroInforme> &MiembrosInforme()
{
    static const QList<MiembroInforme> m{
        {Informe::Elec1, "frmRptImprimirElec1", "Imprimir Elec1", {}, "_Baixa_Tensio_I", O::Portrait, true, false, true},
        {Informe::Elec2, "frmRptImprimirElec2", "Imprimir Elec2 ", {}, "_Esquema_Unifilar", O::Portrait, true, false,
         true},
        {Informe::Elec2DifOpc, "frmRptImprimirElec2DifOpc", "Imprimir Elec 2", {}, "_Esquema_Unifilar", O::Portrait,
         true, false, true},
        {Informe::Elec2SubcuadroIga, "frmRptImprimirElec2SubcuadroIga", "Imprimir Elec 2 Subquadre IGA",
         "Imprimir Elec 2 Subquadre Iga ", "_Esquema_Unifilar_SubquadreIGA_", O::Portrait, true, true, true},
        {Informe::Elec2Subcuadro, "frmRptImprimirElec2Subcuadro", "Imprimir Elec 2 Subquadre",
         "Imprimir Elec 2 Subquadre Dif. ", "_Esquema_Unifilar_SubquadreDif_", O::Portrait, true, true, true},
        {Informe::Memoria, "frmRptImprimirMemoria", "Imprimir Elec3", {}, "_Calcul_Justificatiu", O::Landscape, true,
         false, true},
        {Informe::MemSubcuadroIga, "frmRptImprimirMemSubcuadroIga", "Imprimir Elec3 Subquadre IGA",
         "Imprimir Elec 3 Subquadre Iga ", "_Calcul_Justificatiu_SubquadreIGA_", O::Landscape, true, true, true},
        {Informe::MemSubcuadro, "frmRptImprimirMemSubcuadro", "Imprimir Elec3 Subquadres",
         "Imprimir Elec3 Subquadre Dif. ", "_Calcul_Justificatiu_SubquadreDif_", O::Landscape, true, true, true},
        {Informe::Certificat, "frmRptImprimirCerti", "Imprimir Certificat", {}, "_Certificat", O::Portrait, true,
         false, true},
        {Informe::Solicitud, "frmRptImprimirSolicitud", "Imprimir Sol·licitud de Tramitació", {}, "_Solicitud",
         O::Portrait, true, false, true},
        {Informe::Manteniment, "frmRptImprimirMante", "Imprimir Contracte de Manteniment (I)", {}, "_Manteniment",
         O::Portrait, true, false, true},
        {Informe::Manteniment2, "frmRptImprimirMante2", "Imprimir Contracte de Manteniment (II)", {},
         "_Manteniment2", O::Portrait, false, false, true},
        {Informe::Instruccions, "frmRptImprimirInstrucc", "Consells Elèctrics", {}, {}, O::Landscape, false, false,
         false},
        {Informe::EsquemaFV, "frmRptImprimirEsquemaFV", "Esquema Panells Solars", {}, "EsquemaPlaquesSolars",
         O::Portrait, false, false, true},
    };
    return m;
}

const MiembroInforme &Miembro(Informe informe)
{
    // No search is made: the row's own informe field is not compared, so a row out of order would
    // silently give another report's titles and suffix.
    return MiembrosInforme().at(int(informe));
}

QString DocumentoInforme::titulo() const
{
    const MiembroInforme &m = miembro();
    // Sheet titles in the table end with a space because the number is appended directly: index 0
    // gives "Imprimir Elec 2 Subquadre Iga 1". Kinds without a sheet title use the plain one and
    // ignore the index.
    return m.tituloHoja.isEmpty() ? m.titulo : m.tituloHoja + QString::number(indice + 1);
}

QString DocumentoInforme::nombre() const
{
    const MiembroInforme &m = miembro();
    // This name carries no project number, so it is "EsquemaPlaquesSolars" whichever project the
    // document belongs to.
    if (informe == Informe::EsquemaFV)
        return m.sufijo;
    // For project 12 and index 0, the IGA subpanel diagram becomes
    // "12_Esquema_Unifilar_SubquadreIGA_1"; a kind without index stops at the suffix, as in
    // "12_Certificat".
    QString n = QString::number(proyecto) + m.sufijo;
    if (m.conIndice)
        n += QString::number(indice + 1);
    return n;
}

QString DocumentoInforme::nombreArchivo() const
{
    return nombre() + QStringLiteral(".pdf");
}

// Runs the query for this kind and returns its rows, in the order the sheet needs where a report
// spans several. Tables are attached with LEFT JOIN, so a project that lacks, say, its company or
// its second header row still yields its rows, with Null in those fields.
RecordSet DocumentoInforme::datos(Database &db) const
{
    const QVariantList p{int(proyecto)};
    // The values are bound by position: each query that takes this list must name the project in
    // its first placeholder and the index in its second.
    const QVariantList pi{int(proyecto), int(indice)};
    // Of a text, only what a box could ever show is held.
    static const qsizetype maxim = TextInforme::caractersVisiblesFull(PlantillaInforme::fullMesGran());
    // Each case goes through this wrapper, so the limit on text length cannot be forgotten in one
    // of them.
    const auto consulta = [&](const QString &sql, const QVariantList &params = {}) {
        return db.query(sql, params, maxim);
    };
    switch (informe) {
    case Informe::Elec1:
        return consulta(QStringLiteral("SELECT * FROM CabeceraProyecto LEFT JOIN CabeceraProyecto2 "
                                       "ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "WHERE CabeceraProyecto.IdProyecto=?"),
                        p);
    // Both variants of the diagram share one query; they differ only in the layout that
    // plantilla() picks.
    case Informe::Elec2:
    case Informe::Elec2DifOpc:
        return consulta(QStringLiteral("SELECT ConsultaA.*, CabeceraProyecto2.*, Empresa.* FROM ConsultaA "
                                       "LEFT JOIN Empresa ON ConsultaA.IdEmpresa = Empresa.IdEmpresa "
                                       "LEFT JOIN CabeceraProyecto2 ON ConsultaA.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "WHERE ConsultaA.IdProyecto=? ORDER BY ConsultaA.IdDif"),
                        p);
    // Here the index is compared with SubCuadro, the number of the subpanel, and the rows follow
    // its differentials.
    case Informe::Elec2SubcuadroIga:
        return consulta(QStringLiteral("SELECT * FROM ConsultaASubcuadroIga LEFT JOIN CabeceraProyecto2 "
                                       "ON CabeceraProyecto2.IdProyecto = ConsultaASubcuadroIga.IdProyecto "
                                       "WHERE ConsultaASubcuadroIga.IdProyecto=? AND ConsultaASubcuadroIga.SubCuadro=? "
                                       "ORDER BY ConsultaASubcuadroIga.IdDif"),
                        pi);
    // Here the index is compared with IdDif, the differential that feeds the subpanel, so the same
    // index means something else than in the IGA case. The rows are ordered by the subpanel's own
    // differentials.
    case Informe::Elec2Subcuadro:
        return consulta(QStringLiteral("SELECT * FROM ConsultaASubcuadro LEFT JOIN CabeceraProyecto2 "
                                       "ON CabeceraProyecto2.IdProyecto = ConsultaASubcuadro.IdProyecto "
                                       "WHERE ConsultaASubcuadro.IdProyecto=? AND ConsultaASubcuadro.IdDif=? "
                                       "ORDER BY ConsultaASubcuadro.IdDifSub"),
                        pi);
    // One row comes per circuit, grouped by differential; the order by IdDiferencial first keeps
    // the circuits of one differential together.
    case Informe::Memoria:
        return consulta(QStringLiteral("SELECT ConsultaBMemoria.*, CabeceraProyecto2.*, Empresa.* FROM ConsultaBMemoria "
                                       "LEFT JOIN Empresa ON ConsultaBMemoria.IdEmpresa = Empresa.IdEmpresa "
                                       "LEFT JOIN CabeceraProyecto2 ON ConsultaBMemoria.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "WHERE ConsultaBMemoria.IdProyecto=? "
                                       "ORDER BY ConsultaBMemoria.IdDiferencial, ConsultaBMemoria.IdPia"),
                        p);
    // The subpanel column of this view is named CabeceraSubcuadroIga_SubCuadro, not SubCuadro as
    // in the diagram's view.
    case Informe::MemSubcuadroIga:
        return consulta(QStringLiteral("SELECT M.*, CabeceraProyecto2.*, Empresa.* "
                                       "FROM ConsultaCabeceraMemoriaSubcuadroIga AS M "
                                       "LEFT JOIN Empresa ON M.IdEmpresa = Empresa.IdEmpresa "
                                       "LEFT JOIN CabeceraProyecto2 ON M.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "WHERE M.IdProyecto=? AND M.CabeceraSubcuadroIga_SubCuadro=? "
                                       "ORDER BY M.IdDiferencial, M.IdPia"),
                        pi);
    // The subpanel header is joined on project and differential together. Joined on the project
    // alone, each circuit would be repeated once for every subpanel header of that project.
    case Informe::MemSubcuadro:
        return consulta(QStringLiteral("SELECT M.*, CabeceraProyecto2.*, CabeceraSubcuadro.*, Empresa.* "
                                       "FROM ConsultaBMemSubcuadro AS M "
                                       "LEFT JOIN Empresa ON M.IdEmpresa = Empresa.IdEmpresa "
                                       "LEFT JOIN CabeceraProyecto2 ON M.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "LEFT JOIN CabeceraSubcuadro ON M.IdProyecto = CabeceraSubcuadro.IdProyecto "
                                       "AND M.IdDiferencial = CabeceraSubcuadro.IdDiferencial "
                                       "WHERE M.IdProyecto=? AND M.IdDiferencial=? ORDER BY M.IdDiferencialSub, M.IdPia"),
                        pi);
    case Informe::Certificat:
        return consulta(QStringLiteral("SELECT CabeceraProyecto.*, CabeceraProyecto2.*, Empresa.*, Elec5.* "
                                       "FROM CabeceraProyecto "
                                       "LEFT JOIN CabeceraProyecto2 ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "LEFT JOIN Elec5 ON CabeceraProyecto.IdProyecto = Elec5.IdProyecto "
                                       "LEFT JOIN Empresa ON CabeceraProyecto.IdEmpresa = Empresa.IdEmpresa "
                                       "WHERE CabeceraProyecto.IdProyecto=?"),
                        p);
    // Only the telephone is taken from the client's record; the other fields come from the two
    // project headers.
    case Informe::Solicitud:
        return consulta(QStringLiteral("SELECT CabeceraProyecto.*, CabeceraProyecto2.*, Clientes.Telefono "
                                       "FROM CabeceraProyecto "
                                       "LEFT JOIN CabeceraProyecto2 ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "LEFT JOIN Clientes ON CabeceraProyecto.IdCliente = Clientes.IdCliente "
                                       "WHERE CabeceraProyecto.IdProyecto=?"),
                        p);
    case Informe::Manteniment:
        return consulta(QStringLiteral("SELECT CabeceraProyecto.*, CabeceraProyecto2.*, Empresa.*, Tecnicos.Categoria "
                                       "FROM CabeceraProyecto "
                                       "LEFT JOIN CabeceraProyecto2 ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                       "LEFT JOIN Empresa ON CabeceraProyecto.IdEmpresa = Empresa.IdEmpresa "
                                       "LEFT JOIN Tecnicos ON CabeceraProyecto.IdTecnico = Tecnicos.IdTecnico "
                                       "WHERE CabeceraProyecto.IdProyecto=?"),
                        p);
    // The work table is read whole, with no project filter: the sheet shows whatever calculation
    // the table holds at that moment, whichever project the document names.
    case Informe::EsquemaFV:
        return consulta(QStringLiteral("SELECT * FROM tempCalcFotovoltaica"));
    // These two sheets need no stored data, so they run no query and get an empty record set.
    case Informe::Manteniment2:
    case Informe::Instruccions:
        break;
    }
    return {};
}

// Picks the layout file by kind. Only Elec2DifOpc and EsquemaFV look at the rows, which must be
// the ones datos() returned for this same document; the two main diagrams ask the database whether
// the project has IGA subpanels.
QString DocumentoInforme::plantilla(Database &db, const RecordSet &datos) const
{
    // Tries the optional subpanel slots from 0 upwards and stops at the first one present. It is a
    // lambda so that the lookups are made only for the kinds that depend on the answer.
    const auto haySubcuadrosIga = [&] {
        const ProyectoActual &sinUso = proyectoActual(); // the stored project answers
        for (qint16 k = 0; k < kSubcuadrosOpcionales; ++k)
            if (HaySubcuadrosIga(db, sinUso, proyecto, k, true))
                return true;
        return false;
    };
    switch (informe) {
    case Informe::Elec1:
        return QStringLiteral("rptElec1.rpt");
    case Informe::Elec2:
        return haySubcuadrosIga() ? QStringLiteral("rptElec2Sub.rpt") : QStringLiteral("rptElec2.rpt");
    // Three layouts are possible: without IGA subpanels the Cab one, and with them PrevSub or Sub,
    // depending on the flag in the first row.
    case Informe::Elec2DifOpc: {
        if (!haySubcuadrosIga())
            return QStringLiteral("rptElec2DifCab.rpt");
        // Without a row the test cannot be made and counts as met.
        const int previo = datos.hasField(QStringLiteral("PrevioSubDifOpcional")) && datos.count() > 0
            ? datos.value(0, QStringLiteral("PrevioSubDifOpcional")).toInt()
            : 1;
        // A missing field or an empty record set arrives here as 1 and gives PrevSub, but a row
        // whose value is Null reads as 0 and gives Sub.
        return previo == 1 ? QStringLiteral("rptElec2DifCabPrevSub.rpt") : QStringLiteral("rptElec2DifCabSub.rpt");
    }
    case Informe::Elec2SubcuadroIga:
        // The directo flag of the document alone decides between the two layouts; the rows are not
        // consulted.
        return directo ? QStringLiteral("rptElec2SubcuadroIga_Dir.rpt") : QStringLiteral("rptElec2SubcuadroIga.rpt");
    case Informe::Elec2Subcuadro:
        return QStringLiteral("rptElec2Subcuadro.rpt");
    // Unlike the diagram, the calculation sheet has one layout whether or not the project has IGA
    // subpanels.
    case Informe::Memoria:
        return QStringLiteral("rptMemoria.rpt");
    case Informe::MemSubcuadroIga:
        return QStringLiteral("rptMemoriaSubcuadroIga.rpt");
    case Informe::MemSubcuadro:
        return QStringLiteral("rptMemoriaSubcuadro.rpt");
    case Informe::Certificat:
        return QStringLiteral("rptCertificatTitular.rpt");
    case Informe::Solicitud:
        return QStringLiteral("rptSolicitud.rpt");
    case Informe::Manteniment:
        return QStringLiteral("rptManteniment.rpt");
    case Informe::Manteniment2:
        return QStringLiteral("rptManteniment2.rpt");
    case Informe::Instruccions:
        return QStringLiteral("rptInstrucc.rpt");
    case Informe::EsquemaFV: {
        // The work table's row holds the calculator's sizing, rewritten with
        // it; without a row the layout is the one without battery.
        const double capacidad = datos.hasField(QStringLiteral("CapBateriaWh")) && datos.count() > 0
            ? datos.value(0, QStringLiteral("CapBateriaWh")).toDouble()
            : 0;
        // A Null capacity also reads as 0 and gives the layout without battery; another value,
        // such as 4800, gives the one with it.
        return capacidad == 0 ? QStringLiteral("rptEsquemaPlaquesNoBat.rpt") : QStringLiteral("rptEsquemaPlaques.rpt");
    }
    }
    // The listed cases all return, so this is reached only by a value outside them, which gets an
    // empty layout name. With no default in the switch, a compiler that warns about unhandled enum
    // values can point out a new kind left out here.
    return {};
}
