#pragma once

#include <QDialog>
#include <QPointer>

class ListaProyectos;
class QPushButton;

// The list of stored projects to modify or delete. The main window sets its
// caption and ModoEliminar before showing it; the list is filled when the
// window is shown, so that a failed search is reported under that caption.
// It keeps its Close item and leaves the main window enabled; Enter accepts.
class frmModEli : public QDialog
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
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_opener;
    bool m_aceptando = false;
    bool m_buscado = false;
};

void registerFrmModEli();
