#include "store/SeccionesProyecto.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "store/EstadoImpresion.h"
#include "store/ProyectoActual.h"
#include "store/Recortar.h"

namespace {

// A column read as text, a Null as the empty text.
QString texto(const RecordSet &rs, const char *columna)
{
    const QVariant &v = rs.field(QString::fromUtf8(columna));
    return v.isNull() ? QString() : v.toString();
}

// A column read as a number, a Null as 0 (a text that holds no number
// throws 13).
double numero(const RecordSet &rs, const char *columna)
{
    const QVariant &v = rs.field(QString::fromUtf8(columna));
    if (!v.isValid() || v.isNull())
        return 0;
    return Conversions::toDouble(v);
}

RecordSet cabecera(Database &db, qint16 numProyecto)
{
    return db.query(QStringLiteral("SELECT * FROM CabeceraProyecto WHERE IdProyecto=?"), {int(numProyecto)});
}

} // namespace

bool HayCGP(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    if (rs.isEmpty())
        return false;
    return !Recortar(texto(rs, "TipoCGP")).isEmpty() || numero(rs, "InBaseCGP") != 0
        || numero(rs, "InCartutxCGP") != 0;
}

bool HayComentarios(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    return !rs.isEmpty()
        && (!Recortar(texto(rs, "ComentariosMemoria")).isEmpty()
            || !Recortar(texto(rs, "CaracteristicasEdificio")).isEmpty());
}

bool HayDifOpcional(Database &db, qint16 numProyecto)
{
    const RecordSet rs = db.query(
        QStringLiteral("SELECT IntensidadDifOpcional,SensibilidadDifOpcional FROM CabeceraProyecto WHERE IdProyecto=?"),
        {int(numProyecto)});
    return !rs.isEmpty() && !texto(rs, "IntensidadDifOpcional").isEmpty()
        && !texto(rs, "SensibilidadDifOpcional").isEmpty();
}

bool HayDifPias(Database &db, qint16 numProyecto, qint16 idDiferencial)
{
    RecordSet rs = db.query(QStringLiteral("SELECT * FROM DetalleProyecto WHERE IdProyecto=? AND IdDiferencial=?"),
                            {int(numProyecto), int(idDiferencial)});
    for (; !rs.eof(); rs.moveNext())
        if (!Recortar(texto(rs, "ValorPia")).isEmpty())
            return true;
    return false;
}

bool HayElec5(Database &db, qint16 numProyecto)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM Elec5 WHERE IdProyecto=?"), {int(numProyecto)});
    if (rs.isEmpty())
        return false;
    for (const char *c : {"Texto30", "Texto31", "Texto32"}) {
        const QString t = texto(rs, c);
        if (t == QLatin1String("Verdadero") || t == QLatin1String("True"))
            return true;
    }
    return false;
}

bool HayEmpresaMantenimiento(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    return !rs.isEmpty() && !Recortar(texto(rs, "EmpresaMantenimiento")).isEmpty();
}

bool HayIcpm(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    return !rs.isEmpty() && numero(rs, "Icpm") != 0;
}

bool HayIga(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    return !rs.isEmpty() && texto(rs, "TipoCableIga") != QLatin1String("0") && numero(rs, "LongitudIga") != 0;
}

bool HayKwContractada(Database &db, qint16 numProyecto)
{
    const RecordSet rs = db.query(
        QStringLiteral("SELECT * FROM CabeceraProyecto2 WHERE CabeceraProyecto2.IdProyecto=?"), {int(numProyecto)});
    return !rs.isEmpty() && numero(rs, "Contractada") != 0;
}

bool HayObservaciones(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    return !rs.isEmpty() && !Recortar(texto(rs, "ObservacionesCertificado")).isEmpty();
}

bool HaySpd(Database &db, qint16 numProyecto)
{
    const RecordSet rs =
        db.query(QStringLiteral("SELECT campo1 FROM CabeceraProyecto WHERE IdProyecto=?"), {int(numProyecto)});
    if (rs.isEmpty())
        return false;
    // Not trimmed: a text of blanks counts as written. A Null (projects
    // stored before the surge protection was kept) holds no text.
    const QVariant &v = rs.field(QStringLiteral("campo1"));
    return !v.isNull() && !v.toString().isEmpty();
}

// The existence checks read no column of the rows: their texts may be long.
bool HaySubcuadros(Database &db, qint16 numProyecto)
{
    return !db.query(QStringLiteral("SELECT 1 FROM Subcuadro WHERE IdProyecto=? AND Disjuntor<>0 LIMIT 1"),
                     {int(numProyecto)})
                .isEmpty();
}

bool HaySubcuadrosIga(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro,
                      bool modoDocumentos)
{
    if (modoDocumentos) {
        return !db.query(QStringLiteral("SELECT 1 FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=? AND Disjuntor<>0 "
                                        "LIMIT 1"),
                         {int(numProyecto), int(subcuadro)})
                    .isEmpty();
    }
    return p.subcuadrosIga.SubcuadroIga(subcuadro).DisjuntorSub != 0;
}

bool HaySubcuadrosIga(Database &db, const ProyectoActual &p, qint16 numProyecto, qint16 subcuadro)
{
    return HaySubcuadrosIga(db, p, numProyecto, subcuadro, estadoImpresion().ModoDocumentos);
}

bool HayTerra(Database &db, qint16 numProyecto)
{
    const RecordSet rs = cabecera(db, numProyecto);
    return !rs.isEmpty()
        && (!Recortar(texto(rs, "TipoTerra")).isEmpty() || numero(rs, "EnlaceTerra") != 0
            || numero(rs, "ValorTerra") != 0 || numero(rs, "ElectroTerra") != 0);
}
