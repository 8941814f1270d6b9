#pragma once

#include <QDialog>

class ListaProyectos;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Copiar Projecte": makes copies of one stored project under the next
// numbers of the counter. Without a Close item; the main window stays
// disabled while it is open. Enter accepts.
class frmCopiarProyecto : public QDialog
{
    Q_OBJECT
public:
    explicit frmCopiarProyecto(QWidget *opener = nullptr);

    ListaProyectos *lista = nullptr;
    QLineEdit *txtCopias = nullptr;
    QProgressBar *pgbCopia = nullptr;
    QPushButton *cmdAcceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void aceptar();
};

void registerFrmCopiarProyecto();
