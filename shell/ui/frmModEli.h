#pragma once

#include <QPointer>
#include <QWidget>

class ListaProyectos;
class QPushButton;

// The list of stored projects to modify or delete. The main window sets its
// caption and ModoEliminar before showing it; it keeps its Close item and
// leaves the main window enabled.
class frmModEli : public QWidget
{
    Q_OBJECT
public:
    explicit frmModEli(QWidget *opener = nullptr);

    ListaProyectos *lista = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void aceptar();
    void cancelar();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_opener;
    bool m_aceptando = false;
};

void registerFrmModEli();
