/*
 * Turns position-addressed values into INSERT statements, one row at a time. The constructor
 * matches the wanted columns against the real table and prepares the statement for a full row;
 * then each row goes through nueva, its assignments and grabar, with terminar once at the end. A
 * row that lacks a value gets a shorter statement built for it alone. The counts of tried and
 * written rows let terminar tell an empty save from a refused one.
 */
#include "store/EscritorFilas.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/FalloGrabacion.h"

#include <sqlite3.h>

namespace {

// For table T and columns A and B this gives INSERT INTO "T" ("A","B") VALUES (?,?), so values
// must be bound in column order.
QString insertar(const QString &tabla, const QStringList &columnas)
{
    QString sql = QStringLiteral("INSERT INTO \"%1\" (").arg(tabla);
    QString marcas;
    for (int i = 0; i < columnas.size(); ++i) {
        if (i) {
            sql += QLatin1Char(',');
            marcas += QLatin1Char(',');
        }
        sql += QLatin1Char('"') + columnas[i] + QLatin1Char('"');
        marcas += QLatin1Char('?');
    }
    return sql + QStringLiteral(") VALUES (") + marcas + QLatin1Char(')');
}

} // namespace

EscritorFilas::EscritorFilas(Database &db, const QString &tabla, const QStringList &columnas, FailureReport &informe)
    : m_db(db), m_tabla(tabla), m_procedimiento(informe.title()), m_columnas(columnas), m_informe(informe)
{
    const QStringList existentes = db.tableColumns(tabla);
    if (existentes.isEmpty())
        throw FalloGrabacion(m_procedimiento,
                             KarvoError(-2147217865, QStringLiteral("No se encuentra la tabla '%1'.").arg(tabla)));
    m_existe.resize(columnas.size());
    m_asignada.fill(false, columnas.size());
    m_valores.resize(columnas.size());
    QStringList presentes;
    for (int i = 0; i < columnas.size(); ++i) {
        m_existe[i] = existentes.contains(columnas[i], Qt::CaseInsensitive);
        if (m_existe[i])
            presentes.append(columnas[i]);
    }
    m_sqlCompleta = insertar(tabla, presentes);
}

void EscritorFilas::nueva()
{
    // Old values stay in m_valores; the cleared flags are what keep them out of the next row.
    m_asignada.fill(false);
}

void EscritorFilas::fallo(const KarvoError &e)
{
    m_informe.record(e);
}

void EscritorFilas::comprobarTransaccion(const KarvoError &e)
{
    // A failure that ended the surrounding transaction cannot be skipped.
    if (m_db.transactionDepth() > 0 && sqlite3_get_autocommit(m_db.handle()))
        throw FalloGrabacion(m_procedimiento, e);
}

void EscritorFilas::grabar()
{
    ++m_intentadas;
    // Columns that the table lacks do not count against a full row.
    bool completa = true;
    for (int i = 0; i < m_columnas.size(); ++i) {
        if (m_existe[i] && !m_asignada[i]) {
            completa = false;
            break;
        }
    }
    try {
        if (completa) {
            // With no column missing from the table, the values already match the statement's
            // marks and need no filtering.
            if (m_valores.size() == m_columnas.size() && !m_existe.contains(false)) {
                m_db.execute(m_sqlCompleta, m_valores);
            } else {
                QVariantList valores;
                for (int i = 0; i < m_columnas.size(); ++i)
                    if (m_existe[i])
                        valores.append(m_valores[i]);
                m_db.execute(m_sqlCompleta, valores);
            }
        } else {
            QStringList columnas;
            QVariantList valores;
            for (int i = 0; i < m_columnas.size(); ++i) {
                if (m_existe[i] && m_asignada[i]) {
                    columnas.append(m_columnas[i]);
                    valores.append(m_valores[i]);
                }
            }
            // SQL has no INSERT with an empty column list, so a row with nothing assigned needs
            // the DEFAULT VALUES form.
            m_db.execute(columnas.isEmpty() ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_tabla)
                                            : insertar(m_tabla, columnas),
                         valores);
        }
        ++m_grabadas;
    } catch (const KarvoError &e) {
        // This test comes first because even a constraint failure is fatal once the transaction
        // has gone.
        comprobarTransaccion(e);
        if (e.number() != SQLITE_CONSTRAINT)
            throw FalloGrabacion(m_procedimiento, e);
        m_informe.record(e);
    }
}

void EscritorFilas::terminar()
{
    if (m_intentadas > 0 && m_grabadas == 0 && m_informe.last())
        throw FalloGrabacion(m_procedimiento, *m_informe.last());
}
