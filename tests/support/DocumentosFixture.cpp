#include "support/DocumentosFixture.h"

#include "platform/Database.h"

#include <QHash>
#include <QSet>

namespace DocumentosFixture {

namespace {

QString cometes(const QString &c)
{
    return QLatin1Char('"') + c + QLatin1Char('"');
}

// Appends one work-table row per group of source rows (the rows of one
// differential): the header columns from the group's first row, then the
// five line columns of each row under its IdPia.
void pivotar(Database &db, const QString &origen, const QStringList &grup, const QString &desti,
             const QList<QPair<QString, QString>> &capcalera, const QStringList &linia, qint16 proyecto)
{
    db.execute(QStringLiteral("DELETE FROM %1").arg(desti));
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM %1 WHERE IdProyecto=? ORDER BY %2, IdPia")
                                      .arg(origen, grup.join(QLatin1Char(','))),
                                  {proyecto});
    const QStringList existents = db.tableColumns(desti);
    auto existeix = [&](const QString &c) { return existents.contains(c, Qt::CaseInsensitive); };
    static const QStringList noms{QStringLiteral("Pia"), QStringLiteral("Seccion"), QStringLiteral("Receptor"),
                                  QStringLiteral("Potencia"), QStringLiteral("TipoCable")};
    int r = 0;
    while (r < rs.count()) {
        QVariantList clau;
        for (const QString &g : grup)
            clau.append(rs.value(r, g));
        QStringList columnes;
        QVariantList valors;
        for (const auto &[d, o] : capcalera) {
            if (existeix(d) && rs.hasField(o)) {
                columnes.append(cometes(d));
                valors.append(rs.value(r, o));
            }
        }
        for (; r < rs.count(); ++r) {
            QVariantList actual;
            for (const QString &g : grup)
                actual.append(rs.value(r, g));
            if (actual != clau)
                break;
            const int n = rs.value(r, QStringLiteral("IdPia")).toInt();
            for (int i = 0; i < noms.size(); ++i) {
                columnes.append(cometes(noms[i] + QString::number(n)));
                valors.append(rs.value(r, linia[i]));
            }
        }
        QStringList marques;
        for (int i = 0; i < valors.size(); ++i)
            marques.append(QStringLiteral("?"));
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(desti, columnes.join(QLatin1Char(',')), marques.join(QLatin1Char(','))),
                   valors);
    }
}

// Copies the lines with a breaker rating into a calculation work table.
void copiar(Database &db, const QString &origen, const QString &desti, const QString &filtre, const QString &ordre,
            qint16 proyecto)
{
    db.execute(QStringLiteral("DELETE FROM %1").arg(desti));
    const QStringList o = db.tableColumns(origen);
    QStringList columnes, valors;
    for (const QString &c : db.tableColumns(desti)) {
        if (!o.contains(c, Qt::CaseInsensitive))
            continue;
        columnes.append(cometes(c));
        if (c.compare(QLatin1String("TipoConductoPia"), Qt::CaseInsensitive) == 0)
            valors.append(QStringLiteral("CASE WHEN instr(TipoConductoPia, ';') > 0 THEN "
                                         "substr(TipoConductoPia, 1, instr(TipoConductoPia, ';') - 1) "
                                         "ELSE TipoConductoPia END"));
        else
            valors.append(cometes(c));
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE IdProyecto=? AND "
                              "(%5 IS NULL OR %5 <> '') ORDER BY %6")
                   .arg(desti, columnes.join(QLatin1Char(',')), valors.join(QLatin1Char(',')), origen, filtre, ordre),
               {proyecto});
}

QList<int> subquadresIga(Database &db, qint16 proyecto)
{
    QList<int> out;
    const RecordSet rs = db.query(
        QStringLiteral("SELECT SubCuadro FROM CabeceraSubcuadroIga WHERE IdProyecto=? AND Disjuntor<>0 ORDER BY SubCuadro"),
        {proyecto});
    for (int r = 0; r < rs.count(); ++r)
        out.append(rs.value(r, 0).toInt());
    return out;
}

QList<int> subquadresLinia(Database &db, qint16 proyecto)
{
    QList<int> out;
    const RecordSet rs = db.query(QStringLiteral("SELECT IdDiferencial FROM CabeceraSubcuadro WHERE IdProyecto=? "
                                                 "AND Disjuntor<>0 GROUP BY IdDiferencial HAVING COUNT(*)=1 "
                                                 "ORDER BY IdDiferencial"),
                                  {proyecto});
    for (int r = 0; r < rs.count(); ++r)
        out.append(rs.value(r, 0).toInt());
    return out;
}

bool directe(Database &db, qint16 proyecto, int s)
{
    return db.scalar(QStringLiteral("SELECT DirectoReceptor FROM CabeceraSubcuadroIga WHERE IdProyecto=? AND "
                                    "SubCuadro=? AND Disjuntor<>0"),
                     {proyecto, s})
               .toInt()
        != 0;
}

RecordSet elec1(Database &db, qint16 p)
{
    return db.query(QStringLiteral("SELECT * FROM CabeceraProyecto LEFT JOIN CabeceraProyecto2 "
                                   "ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "WHERE CabeceraProyecto.IdProyecto=?"),
                    {p});
}

RecordSet elec2(Database &db, qint16 p)
{
    return db.query(QStringLiteral("SELECT ConsultaA.*, CabeceraProyecto2.*, Empresa.* FROM ConsultaA "
                                   "LEFT JOIN Empresa ON ConsultaA.IdEmpresa = Empresa.IdEmpresa "
                                   "LEFT JOIN CabeceraProyecto2 ON ConsultaA.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "WHERE ConsultaA.IdProyecto=? ORDER BY ConsultaA.IdDif"),
                    {p});
}

RecordSet elec2Iga(Database &db, qint16 p, int s)
{
    return db.query(QStringLiteral("SELECT * FROM ConsultaASubcuadroIga LEFT JOIN CabeceraProyecto2 "
                                   "ON CabeceraProyecto2.IdProyecto = ConsultaASubcuadroIga.IdProyecto "
                                   "WHERE ConsultaASubcuadroIga.IdProyecto=? AND ConsultaASubcuadroIga.SubCuadro=? "
                                   "ORDER BY ConsultaASubcuadroIga.IdDif"),
                    {p, s});
}

RecordSet elec2Sub(Database &db, qint16 p, int d)
{
    return db.query(QStringLiteral("SELECT * FROM ConsultaASubcuadro LEFT JOIN CabeceraProyecto2 "
                                   "ON CabeceraProyecto2.IdProyecto = ConsultaASubcuadro.IdProyecto "
                                   "WHERE ConsultaASubcuadro.IdProyecto=? AND ConsultaASubcuadro.IdDif=? "
                                   "ORDER BY ConsultaASubcuadro.IdDifSub"),
                    {p, d});
}

RecordSet memoria(Database &db, qint16 p)
{
    return db.query(QStringLiteral("SELECT ConsultaBMemoria.*, CabeceraProyecto2.*, Empresa.* FROM ConsultaBMemoria "
                                   "LEFT JOIN Empresa ON ConsultaBMemoria.IdEmpresa = Empresa.IdEmpresa "
                                   "LEFT JOIN CabeceraProyecto2 ON ConsultaBMemoria.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "WHERE ConsultaBMemoria.IdProyecto=? "
                                   "ORDER BY ConsultaBMemoria.IdDiferencial, ConsultaBMemoria.IdPia"),
                    {p});
}

RecordSet memoriaIga(Database &db, qint16 p, int s)
{
    return db.query(QStringLiteral("SELECT V.*, CabeceraProyecto2.*, Empresa.* FROM ConsultaCabeceraMemoriaSubcuadroIga V "
                                   "LEFT JOIN Empresa ON V.IdEmpresa = Empresa.IdEmpresa "
                                   "LEFT JOIN CabeceraProyecto2 ON V.CabeceraSubcuadroIga_IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "WHERE V.CabeceraSubcuadroIga_IdProyecto=? AND V.CabeceraSubcuadroIga_SubCuadro=? "
                                   "ORDER BY V.IdDiferencial, V.IdPia"),
                    {p, s});
}

RecordSet memoriaSub(Database &db, qint16 p, int d)
{
    return db.query(QStringLiteral("SELECT M.*, CabeceraProyecto2.*, CabeceraSubcuadro.*, Empresa.* FROM ConsultaBMemSubcuadro M "
                                   "LEFT JOIN Empresa ON M.IdEmpresa = Empresa.IdEmpresa "
                                   "LEFT JOIN CabeceraProyecto2 ON M.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "LEFT JOIN CabeceraSubcuadro ON M.IdProyecto = CabeceraSubcuadro.IdProyecto "
                                   "AND M.IdDiferencial = CabeceraSubcuadro.IdDiferencial "
                                   "WHERE M.IdProyecto=? AND M.IdDiferencial=? ORDER BY M.IdDiferencialSub, M.IdPia"),
                    {p, d});
}

RecordSet certificat(Database &db, qint16 p)
{
    return db.query(QStringLiteral("SELECT CabeceraProyecto.*, CabeceraProyecto2.*, Empresa.*, Elec5.* FROM CabeceraProyecto "
                                   "LEFT JOIN CabeceraProyecto2 ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "LEFT JOIN Elec5 ON CabeceraProyecto.IdProyecto = Elec5.IdProyecto "
                                   "LEFT JOIN Empresa ON CabeceraProyecto.IdEmpresa = Empresa.IdEmpresa "
                                   "WHERE CabeceraProyecto.IdProyecto=?"),
                    {p});
}

RecordSet solicitud(Database &db, qint16 p)
{
    return db.query(QStringLiteral("SELECT CabeceraProyecto.*, CabeceraProyecto2.*, Clientes.Telefono FROM CabeceraProyecto "
                                   "LEFT JOIN CabeceraProyecto2 ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "LEFT JOIN Clientes ON CabeceraProyecto.IdCliente = Clientes.IdCliente "
                                   "WHERE CabeceraProyecto.IdProyecto=?"),
                    {p});
}

RecordSet manteniment(Database &db, qint16 p)
{
    return db.query(QStringLiteral("SELECT CabeceraProyecto.*, CabeceraProyecto2.*, Empresa.*, Tecnicos.Categoria "
                                   "FROM CabeceraProyecto "
                                   "LEFT JOIN CabeceraProyecto2 ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                                   "LEFT JOIN Empresa ON CabeceraProyecto.IdEmpresa = Empresa.IdEmpresa "
                                   "LEFT JOIN Tecnicos ON CabeceraProyecto.IdTecnico = Tecnicos.IdTecnico "
                                   "WHERE CabeceraProyecto.IdProyecto=?"),
                    {p});
}

QString plantillaElec2(Database &db, qint16 p, const RecordSet &rs)
{
    const bool subquadres = !subquadresIga(db, p).isEmpty();
    const bool difCap = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CabeceraProyecto WHERE IdProyecto=? AND "
                                                 "TRIM(COALESCE(IntensidadDifOpcional, '')) NOT IN ('', '0')"),
                                  {p})
                            .toInt()
                        > 0;
    if (!difCap)
        return subquadres ? QStringLiteral("rptElec2Sub") : QStringLiteral("rptElec2");
    if (!subquadres)
        return QStringLiteral("rptElec2DifCab");
    const bool previ = rs.count() > 0 && rs.hasField(QStringLiteral("PrevioSubDifOpcional"))
                       && rs.value(0, QStringLiteral("PrevioSubDifOpcional")).toInt() == 1;
    return previ ? QStringLiteral("rptElec2DifCabPrevSub") : QStringLiteral("rptElec2DifCabSub");
}

} // namespace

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

void prepararTablas(Database &db, qint16 proyecto)
{
    const QStringList linia{QStringLiteral("ValorPia"), QStringLiteral("SeccionPia"), QStringLiteral("ReceptorPia"),
                            QStringLiteral("PotenciaPia"), QStringLiteral("TipoConductoPia")};
    const QStringList liniaSub{QStringLiteral("PiaSub"), QStringLiteral("SeccionSub"), QStringLiteral("ReceptorSub"),
                               QStringLiteral("KwLineaSub"), QStringLiteral("TipoCableSub")};
    using P = QPair<QString, QString>;
    pivotar(db, QStringLiteral("DetalleProyecto"), {QStringLiteral("IdDiferencial")}, QStringLiteral("tempEsquema"),
            {P(QStringLiteral("IdDif"), QStringLiteral("IdDiferencial")), P(QStringLiteral("IdProyecto"), QStringLiteral("IdProyecto")),
             P(QStringLiteral("Intensidad"), QStringLiteral("Intensidad")), P(QStringLiteral("Sensibilidad"), QStringLiteral("Sensibilidad")),
             P(QStringLiteral("DifSinDiferencial"), QStringLiteral("DifSinDiferencial")), P(QStringLiteral("DifClasse"), QStringLiteral("DifClasse"))},
            linia, proyecto);
    pivotar(db, QStringLiteral("Subcuadro"), {QStringLiteral("IdDiferencial"), QStringLiteral("IdDiferencialSub")},
            QStringLiteral("tempEsquemaSub"),
            {P(QStringLiteral("IdDif"), QStringLiteral("IdDiferencial")), P(QStringLiteral("IdDifSub"), QStringLiteral("IdDiferencialSub")),
             P(QStringLiteral("IdProyecto"), QStringLiteral("IdProyecto")), P(QStringLiteral("Intensidad"), QStringLiteral("Intensidad")),
             P(QStringLiteral("Sensibilidad"), QStringLiteral("Sensibilidad")), P(QStringLiteral("Disjuntor"), QStringLiteral("Disjuntor")),
             P(QStringLiteral("DescripcioPia"), QStringLiteral("DescripcioPia")), P(QStringLiteral("IntSub"), QStringLiteral("InterruptorSub")),
             P(QStringLiteral("SubSinDiferencial"), QStringLiteral("SubSinDiferencial")),
             P(QStringLiteral("DifClasseSubPia"), QStringLiteral("DifClasseSubPia"))},
            liniaSub, proyecto);
    pivotar(db, QStringLiteral("SubcuadroIga"), {QStringLiteral("SubCuadro"), QStringLiteral("IdDiferencial")},
            QStringLiteral("tempEsquemaSubIga"),
            {P(QStringLiteral("IdDif"), QStringLiteral("IdDiferencial")), P(QStringLiteral("SubCuadro"), QStringLiteral("SubCuadro")),
             P(QStringLiteral("IdProyecto"), QStringLiteral("IdProyecto")), P(QStringLiteral("Intensidad"), QStringLiteral("Intensidad")),
             P(QStringLiteral("Sensibilidad"), QStringLiteral("Sensibilidad")), P(QStringLiteral("Disjuntor"), QStringLiteral("Disjuntor")),
             P(QStringLiteral("DescripcioIga"), QStringLiteral("DescripcioIga")),
             P(QStringLiteral("intdifsubcuadro"), QStringLiteral("InterruptorSub")),
             P(QStringLiteral("DirectoReceptor"), QStringLiteral("DirectoReceptor")),
             P(QStringLiteral("SubSinDiferencial"), QStringLiteral("SubSinDiferencial")),
             P(QStringLiteral("DifClasseSubIga"), QStringLiteral("DifClasseSubIga"))},
            liniaSub, proyecto);
    copiar(db, QStringLiteral("DetalleProyecto"), QStringLiteral("tempDetalleProyecto"), QStringLiteral("ValorPia"),
           QStringLiteral("IdDiferencial, IdPia"), proyecto);
    copiar(db, QStringLiteral("SubcuadroIga"), QStringLiteral("tempSubcuadroIga"), QStringLiteral("PiaSub"),
           QStringLiteral("IdDiferencial, IdPia"), proyecto);
    copiar(db, QStringLiteral("Subcuadro"), QStringLiteral("tempSubcuadro"), QStringLiteral("PiaSub"),
           QStringLiteral("IdDiferencialSub, IdPia, IdDiferencial"), proyecto);
}

QList<Documento> documentosProyecto(Database &db, qint16 p)
{
    prepararTablas(db, p);
    QList<Documento> out;
    out.append({QStringLiteral("rptElec1"), QStringLiteral("_Baixa_Tensio_I.pdf"), elec1(db, p)});
    const RecordSet e2 = elec2(db, p);
    out.append({plantillaElec2(db, p, e2), QStringLiteral("_Esquema_Unifilar.pdf"), e2});
    for (int s : subquadresIga(db, p))
        out.append({directe(db, p, s) ? QStringLiteral("rptElec2SubcuadroIga_Dir") : QStringLiteral("rptElec2SubcuadroIga"),
                    QStringLiteral("_Esquema_Unifilar_SubquadreIGA_%1.pdf").arg(s + 1), elec2Iga(db, p, s)});
    for (int d : subquadresLinia(db, p))
        out.append({QStringLiteral("rptElec2Subcuadro"), QStringLiteral("_Esquema_Unifilar_SubquadreDif_%1.pdf").arg(d + 1),
                    elec2Sub(db, p, d)});
    out.append({QStringLiteral("rptMemoria"), QStringLiteral("_Calcul_Justificatiu.pdf"), memoria(db, p)});
    for (int s : subquadresIga(db, p))
        out.append({QStringLiteral("rptMemoriaSubcuadroIga"), QStringLiteral("_Calcul_Justificatiu_SubquadreIGA_%1.pdf").arg(s + 1),
                    memoriaIga(db, p, s)});
    for (int d : subquadresLinia(db, p))
        out.append({QStringLiteral("rptMemoriaSubcuadro"), QStringLiteral("_Calcul_Justificatiu_SubquadreDif_%1.pdf").arg(d + 1),
                    memoriaSub(db, p, d)});
    out.append({QStringLiteral("rptCertificatTitular"), QStringLiteral("_Certificat.pdf"), certificat(db, p)});
    out.append({QStringLiteral("rptSolicitud"), QStringLiteral("_Solicitud.pdf"), solicitud(db, p)});
    out.append({QStringLiteral("rptManteniment"), QStringLiteral("_Manteniment.pdf"), manteniment(db, p)});
    out.append({QStringLiteral("rptManteniment2"), QStringLiteral("_Manteniment2.pdf"), RecordSet()});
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
            QStringLiteral("rptInstrucc")};
}

QList<Documento> unaPerPlantilla(Database &db, qint16 p)
{
    const QList<Documento> projecte = documentosProyecto(db, p);
    QHash<QString, Documento> per;
    for (const Documento &d : projecte)
        if (!per.contains(d.plantilla))
            per.insert(d.plantilla, d);
    const RecordSet e2 = elec2(db, p);
    const QList<int> iga = subquadresIga(db, p);
    QList<Documento> out;
    for (const QString &nom : plantillas()) {
        if (per.contains(nom)) {
            out.append(per.value(nom));
        } else if (nom.startsWith(QLatin1String("rptElec2SubcuadroIga")) && !iga.isEmpty()) {
            out.append({nom, QStringLiteral("_Esquema_Unifilar_SubquadreIGA_%1.pdf").arg(iga.first() + 1),
                        elec2Iga(db, p, iga.first())});
        } else if (nom.startsWith(QLatin1String("rptElec2"))) {
            out.append({nom, QStringLiteral("_Esquema_Unifilar.pdf"), e2});
        } else {
            out.append({nom, nom == QLatin1String("rptInstrucc") ? QString() : QStringLiteral("_") + nom + QStringLiteral(".pdf"),
                        RecordSet()});
        }
    }
    return out;
}

} // namespace DocumentosFixture
