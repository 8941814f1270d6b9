/*
 * Edits the rows of one catalogue table, building its SQL at run time from the table, key and
 * column names in the DefinicionCatalogo. cargar fills the grid rows, seleccionar copies one of
 * them into the boxes and keeps its id, and afegir, modificar and eliminar work from those boxes
 * and then reload the grid. Box i belongs to field i of the definition and to grid column i + 1,
 * because column 0 holds the id. modificar and eliminar need an earlier seleccionar, since both
 * stop while m_id is empty.
 */
#include "catalogues/EditorCatalogo.h"

#include "catalogues/NuevaClave.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "store/Sesion.h"

EditorCatalogo::EditorCatalogo(Database &db, const DefinicionCatalogo &definicion)
    : m_db(db), m_def(definicion)
{
    // One empty box per field, so an index valid in m_def.campos is also valid in m_cajas.
    for (int i = 0; i < m_def.campos.size(); ++i)
        m_cajas.append(QString());
    // Header built from the definition, in use until a query brings its own column names in
    // cargar.
    m_cabecera.append(m_def.tituloClave);
    for (const CampoCatalogo &c : m_def.campos)
        m_cabecera.append(c.titulo);
}

void EditorCatalogo::cargar()
{
    // Emptied before the query, so after a failure seleccionar finds no row to accept.
    m_filas.clear();
    FailureReport informe(m_def.titulo + QStringLiteral(" - CargarDatos"));
    RecordSet rs;
    if (!informe.attempt([&] { rs = m_db.query(m_def.consultaLista()); }))
        return; // the list cannot be opened: the grid shows its header only
    if (!rs.columns().isEmpty())
        m_cabecera = rs.columns();
    for (int r = 0; r < rs.count(); ++r) {
        QStringList fila;
        for (int c = 0; c < rs.columns().size(); ++c)
            fila.append(Conversions::valueToText(rs.value(r, c)));
        m_filas.append(fila);
    }
    // The session count is 16-bit, so 40000 rows are recorded there as 32767 while numRegistros
    // still gives 40000.
    sesion().NumRegistros = qint16(qMin(m_filas.size(), qsizetype(32767)));
}

void EditorCatalogo::seleccionar(int fila)
{
    // An index outside the rows, such as a click on the header, leaves the earlier selection and
    // boxes as they were.
    if (fila < 0 || fila >= m_filas.size())
        return;
    const QStringList &celdas = m_filas[fila];
    m_id = celdas.value(0);
    // value(i + 1) gives an empty text when the row has fewer cells than there are boxes, so old
    // contents do not linger.
    for (int i = 0; i < m_cajas.size(); ++i)
        m_cajas[i] = celdas.value(i + 1);
}

void EditorCatalogo::setCaja(int campo, const QString &texto)
{
    if (campo >= 0 && campo < m_cajas.size())
        m_cajas[campo] = texto;
}

void EditorCatalogo::limpiarCajas()
{
    for (QString &c : m_cajas)
        c.clear();
}

bool EditorCatalogo::faltaObligatorio() const
{
    for (int i = 0; i < m_def.campos.size(); ++i)
        if (m_def.campos[i].obligatorio && m_cajas[i].isEmpty())
            return true;
    return false;
}

// Upper-casing has one flag for inserts and another for updates, and a numeric field ignores both.
// The number conversion can fail, so callers run this inside an attempt.
QVariant EditorCatalogo::valorColumna(int campo, bool alta) const
{
    const CampoCatalogo &c = m_def.campos[campo];
    const QString &texto = m_cajas[campo];
    if (c.numerico)
        return Conversions::textToNumber(texto); // 13 when it is not a number
    const bool mayusculas = alta ? c.mayusculasAlta : c.mayusculasCambio;
    return mayusculas ? texto.toUpper() : texto;
}

bool EditorCatalogo::afegir()
{
    if (faltaObligatorio())
        return false;
    FailureReport informe(m_def.titulo);
    bool escrito = false;
    const bool hecho = informe.attempt([&] {
        // The key is computed inside the attempt: when the table has no next key the insert is
        // skipped and the failure goes into the report.
        const qint16 id = NuevaClave(m_db, m_def.tabla, m_def.clave);
        // columnas and valores grow in step, key first, because values are bound by position. With
        // two fields there are four columns and the marks become "?,?,?,?".
        QStringList columnas{QLatin1Char('"') + m_def.clave + QLatin1Char('"'), QStringLiteral("\"Indicador\"")};
        QVariantList valores{id, true};
        for (int i = 0; i < m_def.campos.size(); ++i) {
            columnas.append(QLatin1Char('"') + m_def.campos[i].columna + QLatin1Char('"'));
            valores.append(valorColumna(i, true));
        }
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        m_db.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                         .arg(m_def.tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                     valores);
        // Separate from hecho: the statement may run without failing and still change no row, and
        // then no notice is shown.
        escrito = m_db.changes() > 0;
    });
    if (escrito)
        Prompts::info(m_def.avisoAfegit, m_def.entidad);
    // A refused row (a text where a number goes) stays in the boxes to be
    // put right.
    if (hecho)
        limpiarCajas();
    m_id.clear(); // a later "Modificar" or "Eliminar" needs a row chosen again
    cargar();
    marcarCambio();
    informe.showIfFailed();
    return true;
}

bool EditorCatalogo::modificar()
{
    if (faltaObligatorio() || m_filas.isEmpty() || m_id.isEmpty())
        return false;
    FailureReport informe(m_def.titulo);
    bool escrito = false;
    const bool hecho = informe.attempt([&] {
        // Converted before the statement is built, so an id that does not fit 16 bits stops the
        // update.
        const qint16 id = Conversions::toInt16(Conversions::textToNumber(m_id));
        QStringList asignaciones;
        QVariantList valores;
        for (int i = 0; i < m_def.campos.size(); ++i) {
            asignaciones.append(QLatin1Char('"') + m_def.campos[i].columna + QStringLiteral("\"=?"));
            valores.append(valorColumna(i, false));
        }
        // The id goes last because its mark stands in the WHERE clause, after those of the SET
        // list.
        valores.append(id);
        m_db.execute(QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\"=?")
                         .arg(m_def.tabla, asignaciones.join(QLatin1Char(',')), m_def.clave),
                     valores);
        escrito = m_db.changes() > 0;
    });
    if (escrito)
        Prompts::info(m_def.avisoActualitzat, m_def.entidad);
    if (hecho)
        limpiarCajas();
    cargar();
    marcarCambio();
    informe.showIfFailed();
    return true;
}

// Reads the first field of the stored row, so the definition must have at least one field.
// Failures pass to the caller's attempt.
QString EditorCatalogo::nombreFila(qint16 id) const
{
    const QVariant valor = m_db.scalar(
        QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\"=?").arg(m_def.campos[0].columna, m_def.tabla, m_def.clave),
        {id});
    return Conversions::valueToText(valor);
}

bool EditorCatalogo::eliminar()
{
    if (faltaObligatorio() || m_filas.isEmpty() || m_id.isEmpty())
        return false;
    FailureReport informe(m_def.titulo);
    qint16 id = 0;
    // The question names the stored row that will go, not what the boxes
    // hold now (they may have been retyped since the row was chosen).
    QString nombre = m_cajas[0];
    // Both steps must succeed for the delete to run. If either fails, the question falls back on
    // the first box's text and the failure is shown afterwards.
    const bool idValido = informe.attempt([&] {
        id = Conversions::toInt16(Conversions::textToNumber(m_id));
        nombre = nombreFila(id);
    });
    const QString pregunta = m_def.textoConfirmacion + nombre.toUpper() + QStringLiteral("  s'eliminarà. Continuar?");
    // A "no" empties the boxes but keeps m_id and the listed rows, as nothing in the table has
    // changed.
    if (!Prompts::yesNo(pregunta, QString(), PromptIcon::Question)) {
        limpiarCajas();
        informe.showIfFailed();
        return false;
    }
    bool escrito = false;
    if (idValido) {
        informe.attempt([&] {
            m_db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\"=?").arg(m_def.tabla, m_def.clave), {id});
            escrito = m_db.changes() > 0;
        });
    }
    if (escrito)
        Prompts::info(m_def.avisoEliminat, m_def.entidad);
    limpiarCajas();
    m_id.clear();
    cargar();
    marcarCambio();
    informe.showIfFailed();
    return true;
}

// The callers run this after the write attempt whether or not a row changed.
void EditorCatalogo::marcarCambio()
{
    if (m_def.marcaIgas)
        sesion().IgasModificadas = true;
}
