#pragma once

#include "catalogues/EditorCatalogo.h"

#include <QDialog>
#include <QList>

class Database;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The window of one reference catalogue: a grid with the whole table, the
// edit boxes of its fields, a hidden box with the id of the selected row and
// the buttons "Afegir", "Modificar", "Eliminar" and "Cancel·lar". The main
// window stays disabled while it is open; it is left only through
// "Cancel·lar".
class FrmCatalogo : public QDialog
{
    Q_OBJECT
public:
    FrmCatalogo(Database &db, const DefinicionCatalogo &definicion, QWidget *opener = nullptr);

    EditorCatalogo &editor() { return m_editor; }
    QTableWidget *grid() const { return m_grid; }

private:
    void llenarGrid();
    void mostrarCajas();
    void leerCajas();
    void seleccionarFila(int fila);
    void ejecutar(bool (EditorCatalogo::*operacion)());

    EditorCatalogo m_editor;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_id = nullptr;
    QList<QWidget *> m_cajas;
};
