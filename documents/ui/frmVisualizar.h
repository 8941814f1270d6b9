#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class ListaProyectos;
class QCheckBox;
class QPushButton;
class VentanaInforme;

// "Visualització": the documents of one stored project on screen. Each ticked
// document opens in its report window, with one more window per sub-board
// sheet; the windows stay open after this one closes.
class frmVisualizar : public QWidget
{
    Q_OBJECT
public:
    explicit frmVisualizar(QWidget *opener = nullptr);

    ListaProyectos *lista = nullptr;
    QCheckBox *chkElec1 = nullptr;
    QCheckBox *chkElec2 = nullptr;
    QCheckBox *chkElec3 = nullptr;
    QCheckBox *chkCerti = nullptr;
    QCheckBox *chkSolicitud = nullptr;
    QCheckBox *chkMante = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void aceptar();
    void cancelar();

    // The windows the last Acceptar opened, in order.
    const QList<QPointer<VentanaInforme>> &abiertas() const { return m_abiertas; }

private:
    QPointer<QWidget> m_opener;
    QList<QPointer<VentanaInforme>> m_abiertas;
};

void registerFrmVisualizar();
