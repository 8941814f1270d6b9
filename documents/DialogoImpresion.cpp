/*
 * Drives a print, PDF or signed run from a project selection and six copies boxes. Each run entry
 * first turns the selection into project numbers, then normalises the copies texts in place, and
 * ends in the shared generation step, which asks for a folder when the mode needs one and hands
 * over to the document generator. The selection and the certificate travel through the global
 * printing state, so stale values there are cleared before they could count for the current run. A
 * false result leaves document mode on, while a run that gets as far as the generation step leaves
 * it.
 */
#include "documents/DialogoImpresion.h"

#include "documents/FirmaExportacion.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "store/EstadoImpresion.h"

namespace {

QString recortado(const QVariant &v)
{
    return v.toString().trimmed();
}

} // namespace

DialogoImpresion::DialogoImpresion(Database &db, EscritorDocumentos &escritor) : m_db(db), m_generacion(db, escritor)
{
}

QString DialogoImpresion::direccion(const QVariant &adreca, const QVariant &num, const QVariant &pis, const QVariant &pta)
{
    // A Null in any of the four parts empties the whole address, whereas an empty text only
    // shortens it.
    if (pis.isNull() || pta.isNull() || adreca.isNull() || num.isNull())
        return {};
    // Floor and door appear only as a pair: with floor "2" and a blank door the result is "Major
    // 5", not "Major 5 2-".
    if (!recortado(pis).isEmpty() && !recortado(pta).isEmpty())
        return QStringLiteral("%1 %2 %3-%4").arg(recortado(adreca), recortado(num), recortado(pis), recortado(pta));
    return QStringLiteral("%1 %2").arg(recortado(adreca), recortado(num));
}

QList<DialogoImpresion::Fila> DialogoImpresion::buscar(const QString &texto)
{
    QList<Fila> filas;
    FailureReport report(titulo() + QStringLiteral(" - CargarDatos"));
    report.attempt([&] {
        const RecordSet rs = m_db.query(
            QStringLiteral("SELECT CabeceraProyecto.IdProyecto AS ID, NombreCliente AS Nom, DireccionEmplazamiento AS "
                           "\"Adreça\", NumeroEmplazamiento AS Num, PisoEmplazamiento AS Pis, PuertaEmplazamiento AS Pta "
                           "FROM CabeceraProyecto LEFT JOIN CabeceraProyecto2 "
                           "ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                           "WHERE NombreCliente LIKE ? ORDER BY CabeceraProyecto.IdProyecto"),
            {QStringLiteral("%") + texto + QStringLiteral("%")});
        // Columns are read by position, so this order must follow the SELECT list: number, name,
        // then the four address parts.
        for (int r = 0; r < rs.count(); ++r)
            filas.append({rs.value(r, 0).toString(), rs.value(r, 1).toString(),
                          direccion(rs.value(r, 2), rs.value(r, 3), rs.value(r, 4), rs.value(r, 5))});
    });
    report.showIfFailed();
    return filas;
}

QString DialogoImpresion::proyectosSeleccionados(const QStringList &ids)
{
    QString s;
    // An empty id still adds its ";", which the split in seleccion() skips.
    for (const QString &id : ids)
        s = s.trimmed() + id.trimmed() + QLatin1Char(';');
    return s;
}

void DialogoImpresion::validarCopias(QStringList &textos)
{
    for (QString &t : textos) {
        bool ok = false;
        // The box must fit a 16-bit number: "40000" fails here and becomes "0", while " 3 " passes
        // and keeps its spaces.
        t.trimmed().toShort(&ok);
        if (t.trimmed().isEmpty() || !ok)
            t = QStringLiteral("0");
    }
}

// Expects texts that went through validarCopias(): "40000" would read as 0 here and stay as typed,
// yet copias() would then read it as 40000.
void DialogoImpresion::limitarCopias(QStringList &textos)
{
    for (QString &t : textos)
        if (t.trimmed().toShort() >= 2)
            t = QStringLiteral("1");
}

CopiasDocumentos DialogoImpresion::copias(const QStringList &textos)
{
    // A list shorter than six boxes counts the absent ones as 0 copies.
    const auto n = [&](int i) { return i < textos.size() ? textos.at(i).trimmed().toInt() : 0; };
    return {n(0), n(1), n(2), n(3), n(4), n(5)};
}

void DialogoImpresion::terminar()
{
    estadoImpresion().ModoDocumentos = false;
}

bool DialogoImpresion::seleccion(const QStringList &ids, QList<qint16> &proyectos)
{
    // The state keeps the joined text, and the numbers are parsed back from that same text, so
    // both describe one selection.
    estadoImpresion().ProyectosSeleccionados = proyectosSeleccionados(ids);
    proyectos.clear();
    for (const QString &e : estadoImpresion().ProyectosSeleccionados.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        proyectos << qint16(e.trimmed().toShort());
    if (proyectos.isEmpty()) {
        Prompts::instance().show({QStringLiteral("No ha seleccionat cap projecte..."), QStringLiteral("Error"),
                                  PromptIcon::Critical});
        return false;
    }
    return true;
}

bool DialogoImpresion::generar(const QList<qint16> &proyectos, const QStringList &textos, ModoGeneracion modo,
                               const std::function<QString()> &elegirCarpeta)
{
    // Reset before any early return, so ultimoResultado() cannot show the previous run's result
    // after a cancelled one.
    m_resultado = {};
    const CopiasDocumentos c = copias(textos);
    if (c.ninguna()) {
        Prompts::instance().show({QStringLiteral("No s'ha entrat cap valor de Còpies"), QStringLiteral("Error"),
                                  PromptIcon::Critical});
        terminar();
        return true;
    }
    QString carpeta;
    if (modo != ModoGeneracion::Impresora) {
        // An unset chooser gives an empty folder and so ends the run like a cancelled choice.
        carpeta = elegirCarpeta ? elegirCarpeta().trimmed() : QString();
        if (carpeta.isEmpty()) {
            terminar();
            return true;
        }
    }
    m_resultado = m_generacion.ejecutar(proyectos, c, modo, carpeta);
    terminar();
    return true;
}

bool DialogoImpresion::imprimir(const QStringList &ids, QStringList &textos)
{
    QList<qint16> proyectos;
    if (!seleccion(ids, proyectos))
        return false;
    // Copies are not limited for the printer: "3" stays 3 here, while pdf() and firmar() turn it
    // into 1.
    validarCopias(textos);
    return generar(proyectos, textos, ModoGeneracion::Impresora, {});
}

bool DialogoImpresion::pdf(const QStringList &ids, QStringList &textos, const std::function<QString()> &elegirCarpeta)
{
    QList<qint16> proyectos;
    if (!seleccion(ids, proyectos))
        return false;
    validarCopias(textos);
    limitarCopias(textos);
    // A plain PDF run signs nothing, whatever an earlier signed run chose.
    EstadoImpresion &e = estadoImpresion();
    e.CertificadoFirma.clear();
    e.SujetoCertificado.clear();
    e.EmpresaFirma.clear();
    e.PoblacionFirma.clear();
    return generar(proyectos, textos, ModoGeneracion::Pdf, elegirCarpeta);
}

bool DialogoImpresion::firmar(const QStringList &ids, QStringList &textos,
                              const std::function<bool()> &elegirCertificado,
                              const std::function<QString()> &elegirCarpeta)
{
    QList<qint16> proyectos;
    if (!seleccion(ids, proyectos))
        return false;
    validarCopias(textos);
    limitarCopias(textos);
    // Cleared before the choice, so that an empty value afterwards means nothing was chosen now,
    // not that an earlier certificate is still there.
    estadoImpresion().CertificadoFirma.clear();
    // A store that could not be listed has already said so: one message.
    if (!elegirCertificado())
        return false;
    if (estadoImpresion().CertificadoFirma.isEmpty()) {
        Prompts::instance().show({QStringLiteral("No ha seleccionat cap certificat"), QStringLiteral("Error"),
                                  PromptIcon::Critical});
        return false;
    }
    if (!m_generacion.firmante()) {
        Prompts::instance().show({FirmaExportacion::mensajeNoDisponible(), QStringLiteral("Error"), PromptIcon::Critical});
        return false;
    }
    return generar(proyectos, textos, ModoGeneracion::Firma, elegirCarpeta);
}
