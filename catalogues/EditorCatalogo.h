#pragma once

#include "catalogues/DefinicionCatalogo.h"

#include <QStringList>
#include <QVector>

class Database;

// The state and operations of one catalogue window: the rows listed in its
// grid, its edit boxes and the hidden id of the selected row. The window
// shows this state and calls the operations from its buttons.
class EditorCatalogo
{
public:
    EditorCatalogo(Database &db, const DefinicionCatalogo &definicion);

    const DefinicionCatalogo &definicion() const { return m_def; }

    // Reloads the grid's rows with the list query. A failure is reported
    // once, titled with the caption followed by " - CargarDatos".
    void cargar();
    const QStringList &cabecera() const { return m_cabecera; }
    // The rows as the grid shows them: column 0 the id, then the fields.
    const QVector<QStringList> &filas() const { return m_filas; }
    int numRegistros() const { return int(m_filas.size()); }

    // A click on data row `fila` (0 for the first row under the header):
    // its cells go into the boxes and its id into the hidden box.
    void seleccionar(int fila);
    const QString &idSeleccionado() const { return m_id; }

    const QStringList &cajas() const { return m_cajas; }
    QString caja(int campo) const { return m_cajas.value(campo); }
    void setCaja(int campo, const QString &texto);
    void limpiarCajas();

    // The three buttons. Each returns true when it reached the database
    // (the grid was reloaded); false when a guard stopped it. A row the
    // database refuses (a text typed where a number goes) is reported and
    // stays in the boxes.
    bool afegir();
    bool modificar();
    bool eliminar();

private:
    bool faltaObligatorio() const;
    QVariant valorColumna(int campo, bool alta) const;
    QString nombreFila(qint16 id) const;
    void marcarCambio();

    Database &m_db;
    const DefinicionCatalogo &m_def;
    QStringList m_cabecera;
    QVector<QStringList> m_filas;
    QStringList m_cajas;
    QString m_id;
};
