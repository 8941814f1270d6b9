/*
 * Builds the documents of a stored fixture project by running the program's own planning,
 * preparation and query code, and sets up the signing state they need. A project must be saved
 * first, because the document functions read it back from the database by its number. The set for
 * one project is then widened to one document per template, borrowing recordsets for variants the
 * project lacks. The signing helpers are separate: they write to the run's shared session and
 * print state, not to the documents.
 */
#include "support/DocumentosFixture.h"
#include "documents/AlmacenCertificados.h"

#include "documents/GeneracionDocumentos.h"
#include "photovoltaic/DimensionatFotovoltaic.h"
#include "photovoltaic/ResultatsFotovoltaics.h"
#include "platform/FailureReport.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "shell/OperacionesProyecto.h"
#include "store/EstadoImpresion.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"
#include "support/ExemplesFotovoltaics.h"
#include "support/FixtureProject.h"

#include <QHash>
#include <memory>

namespace DocumentosFixture {

namespace {

// Templates are compared by bare name, so "rptElec1.rpt" becomes "rptElec1"; a name without the
// ending comes back as it is.
QString sinExtension(const QString &plantilla)
{
    return plantilla.endsWith(QLatin1String(".rpt")) ? plantilla.chopped(4) : plantilla;
}

} // namespace

// Rows are deleted before they are inserted, so a second call on the same database replaces them
// instead of clashing on the id. Customer 7 has the holder's name and DNI that FixtureProject puts
// in the project header.
void prepararEmpresa(Database &db)
{
    db.execute(QStringLiteral("DELETE FROM Empresa WHERE IdEmpresa=1"));
    db.execute(QStringLiteral("INSERT INTO Empresa (IdEmpresa, Nombre, Dni, DireccionCompleta, Poblacion, CodigoPostal, "
                              "Telefono, Registro, Email) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::fromUtf8("Instal·lacions Garriga SL"), QStringLiteral("B60000001"),
                QString::fromUtf8("Carrer del Pont 4, Vic"), QStringLiteral("Vic"), QStringLiteral("08500"),
                QStringLiteral("938850000"), QStringLiteral("000012345"), QStringLiteral("info@garriga.example")});
    db.execute(QStringLiteral("DELETE FROM Clientes WHERE IdCliente=7"));
    db.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Telefono) VALUES (7, ?, ?, ?)"),
               {QStringLiteral("MARIA FERRER VIDAL"), QStringLiteral("87654321X"), QStringLiteral("600123456")});
}

// The technician goes in before the save. The company and customer rows are written after it and
// only when it succeeded, so they hold these values whatever the save wrote to them.
bool guardarProyecto(Database &db, qint16 proyecto, bool textosLlargs)
{
    FixtureProject::prepararTecnico(db);
    auto p = std::make_unique<ProyectoActual>();
    if (textosLlargs)
        FixtureProject::llenarTextosLlargs(*p);
    else
        FixtureProject::llenar(*p);
    if (!GuardarProyecto(db, *p, proyecto, true))
        return false;
    prepararEmpresa(db);
    return true;
}

QList<Documento> documentosProyecto(Database &db, qint16 p)
{
    CopiasDocumentos copias;
    // One copy of each kind, so that the plan leaves none of these out.
    copias.elec1 = copias.elec2 = copias.elec3 = copias.certi = copias.solicitud = copias.mante = 1;
    QList<Documento> out;
    for (const PasoDocumento &paso : GeneracionDocumentos::planificar(db, p, copias)) {
        if (!GeneracionDocumentos::preparar(db, paso.preparacion, p))
            throw KarvoError(0, QStringLiteral("the work tables could not be prepared"));
        const DocumentoInforme &d = paso.documento;
        // Read before the next step of the loop, whose preparation may rewrite the work tables
        // this query reads.
        RecordSet datos = d.datos(db);
        // Drops the leading project number from the file name: for project 12,
        // "12_Baixa_Tensio_I.pdf" gives "_Baixa_Tensio_I.pdf". The sizes match because the number
        // is written without padding.
        out.append({sinExtension(d.plantilla(db, datos)), d.nombreArchivo().mid(QString::number(p).size()),
                    std::move(datos), d});
    }
    return out;
}

QStringList plantillas()
{
    return {QStringLiteral("rptElec1"),
            QStringLiteral("rptElec2"),
            QStringLiteral("rptElec2Sub"),
            QStringLiteral("rptElec2DifCab"),
            QStringLiteral("rptElec2DifCabSub"),
            QStringLiteral("rptElec2DifCabPrevSub"),
            QStringLiteral("rptElec2SubcuadroIga"),
            QStringLiteral("rptElec2SubcuadroIga_Dir"),
            QStringLiteral("rptElec2Subcuadro"),
            QStringLiteral("rptMemoria"),
            QStringLiteral("rptMemoriaSubcuadroIga"),
            QStringLiteral("rptMemoriaSubcuadro"),
            QStringLiteral("rptCertificatTitular"),
            QStringLiteral("rptSolicitud"),
            QStringLiteral("rptManteniment"),
            QStringLiteral("rptManteniment2"),
            QStringLiteral("rptInstrucc"),
            QStringLiteral("rptEsquemaPlaques"),
            QStringLiteral("rptEsquemaPlaquesNoBat")};
}

// Runs the calculator on one of the worked examples, stores its results in the work table and
// reads the document back from there. The file name is kept whole here, unlike in
// documentosProyecto. Throws when the results could not be written.
Documento esquemaFotovoltaic(Database &db, qint16 p, bool bateria)
{
    DadesFotovoltaiques dades = bateria ? ExemplesFotovoltaics::ambBateria() : ExemplesFotovoltaics::senseBateria();
    const RecordSet titular = db.query(QStringLiteral("SELECT NombreCliente FROM CabeceraProyecto WHERE IdProyecto=?"),
                                       {int(p)});
    // If the project is not stored, the example keeps its own holder.
    if (titular.count() > 0)
        dades.titular = titular.value(0, 0).toString();
    CalculoFotovoltaico calcul = DimensionarFotovoltaica(dades, 1.35);
    FailureReport informe(QStringLiteral("Resultats"));
    CarregarResultatsFotovoltaics(calcul, db, informe);
    if (informe.failed())
        throw KarvoError(0, QStringLiteral("the photovoltaic work table could not be written"));
    DocumentoInforme d;
    d.informe = Informe::EsquemaFV;
    d.proyecto = p;
    RecordSet datos = d.datos(db);
    return {sinExtension(d.plantilla(db, datos)), d.nombreArchivo(), std::move(datos), d};
}

// Goes through plantillas() in order and gives one entry per name, so the result has the same
// length and order as that list.
QList<Documento> unaPerPlantilla(Database &db, qint16 p)
{
    const QList<Documento> projecte = documentosProyecto(db, p);
    QHash<QString, Documento> per;
    // The first document of a template wins; later sheets of the same template, such as further
    // sub-boards, are dropped.
    for (const Documento &d : projecte)
        if (!per.contains(d.plantilla))
            per.insert(d.plantilla, d);
    // The variants the project does not call for: the first sheet of the same
    // kind stands for them.
    const auto primero = [&](Informe informe) -> const Documento * {
        for (const Documento &d : projecte)
            if (d.documento.informe == informe)
                return &d;
        return nullptr;
    };
    QList<Documento> out;
    for (const QString &nom : plantillas()) {
        const Documento *d = nullptr;
        // Both diagrams are calculated here and not looked up. The comparison is exact, so
        // "rptEsquemaPlaquesNoBat" gets the example without battery.
        if (nom.startsWith(QLatin1String("rptEsquemaPlaques"))) {
            out.append(esquemaFotovoltaic(db, p, nom == QLatin1String("rptEsquemaPlaques")));
            continue;
        }
        // The order of the tests matters: "rptElec2SubcuadroIga_Dir" also starts with "rptElec2",
        // so the longer prefix has to be tried first or it would get the main diagram's data.
        if (per.contains(nom))
            d = &per[nom];
        else if (nom.startsWith(QLatin1String("rptElec2SubcuadroIga")))
            d = primero(Informe::Elec2SubcuadroIga);
        else if (nom.startsWith(QLatin1String("rptElec2")))
            d = primero(Informe::Elec2DifOpc) ? primero(Informe::Elec2DifOpc) : primero(Informe::Elec2);
        if (d) {
            Documento v = *d;
            v.plantilla = nom;
            out.append(v);
        } else {
            // No document to borrow from: the template gets an empty recordset and no file name,
            // with the advice sheet as its document.
            out.append({nom, QString(), RecordSet(), DocumentoInforme{Informe::Instruccions, p, 0, false}});
        }
    }
    return out;
}

// Each step depends on the one before: the store must be valid, its folder written to the ini and
// the session pointed at that ini before the store is opened, and it must be open before its
// password is tried.
QString abrirAlmacen(const AlmacenNssPrueba &almacen, const QString &rutaIni)
{
    if (!almacen.valido())
        return almacen.error();
    // This changes the run's shared session and is not restored, even when a later step fails.
    sesion().RutaIni = rutaIni;
    if (!almacen.configurar(rutaIni))
        return QStringLiteral("no s'ha pogut configurar el magatzem a ") + rutaIni;
    QString motivo;
    if (!AlmacenCertificados::abrir(&motivo))
        return motivo;
    if (!AlmacenCertificados::comprobarClave(almacen.clave()))
        return QStringLiteral("el magatzem no accepta la seva contrasenya");
    return QString();
}

// Sets four fields of the shared print state and leaves the others alone. The certificate is not
// looked up here, so a wrong fingerprint goes unnoticed at this point.
void ponerCertificado(const QString &huella, const QString &sujeto)
{
    EstadoImpresion &e = estadoImpresion();
    e.CertificadoFirma = huella;
    e.SujetoCertificado = sujeto;
    e.EmpresaFirma = QStringLiteral("Instal·lacions Prova SL");
    e.PoblacionFirma = QStringLiteral("Vic");
}

} // namespace DocumentosFixture
