#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

#include "platform/KarvoError.h"

class Database;
class FailureReport;

// Adds the rows of one project table for a saver. The columns are given
// once, in their order; each row assigns them by position. A column whose
// assignment fails (a conversion, a section that cannot be read) is left
// out of that row, which then takes the table's default for it, and the
// failure goes to the saver's report. A row the database refuses by a
// constraint is skipped and reported; any other database failure, and a
// table that refuses every row, throws FalloGrabacion.
class EscritorFilas
{
public:
    EscritorFilas(Database &db, const QString &tabla, const QStringList &columnas, FailureReport &informe);

    // Starts a new row: nothing assigned.
    void nueva();
    void poner(int columna, QVariant valor)
    {
        if (!m_existe[columna]) {
            fallo(KarvoError::itemNotFound());
            return;
        }
        m_valores[columna] = std::move(valor);
        m_asignada[columna] = true;
    }
    // Assigns the value that `calcular` gives; when it throws, the column
    // is left out of the row.
    template<typename F>
    void calcular(int columna, F &&calcula)
    {
        try {
            poner(columna, std::forward<F>(calcula)());
        } catch (const KarvoError &e) {
            fallo(e);
        }
    }
    void grabar();
    // After the last row.
    void terminar();

private:
    void fallo(const KarvoError &e);
    void comprobarTransaccion(const KarvoError &e);

    Database &m_db;
    QString m_tabla;
    QString m_procedimiento;
    QStringList m_columnas;
    FailureReport &m_informe;
    QVector<bool> m_existe;
    QVector<bool> m_asignada;
    QVariantList m_valores;
    QString m_sqlCompleta;
    int m_intentadas = 0;
    int m_grabadas = 0;
};
