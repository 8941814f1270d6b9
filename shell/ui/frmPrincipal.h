#pragma once

#include "shell/FormularioProyecto.h"

#include <QWidget>
#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The project form "Dades del Certificat Elèctric": one button per section
// coloured by its state, the head of the installation drawn as a
// single-line diagram, the 36 differential rows on three pages, the date,
// the project number and "Finalitzar"/"Cancel·lar". It shows the state of
// formularioProyecto() and forwards its clicks there; it disables its opener
// (the main window) while it is open.
class frmPrincipal : public QWidget
{
    Q_OBJECT
public:
    explicit frmPrincipal(QWidget *opener = nullptr);

    // The form's load: runs once, when the form is first shown or first
    // used by the modify path, whichever comes first.
    void cargar();

    QPushButton *boton(BotonSeccion b) const { return m_botones.at(size_t(b)); }
    // Opens the window of a section as its button's click does.
    void abrirSeccion(BotonSeccion b);
    void IniciarDif() { m_f.IniciarDif(); }

    // Controls, by their names.
    std::array<QLabel *, FormularioProyecto::kFilas> NDif{};
    std::array<QPushButton *, FormularioProyecto::kFilas> cmdInterruptor{};
    std::array<QLabel *, FormularioProyecto::kFilas> lblInterruptor{};
    std::array<QPushButton *, FormularioProyecto::kFilas> cmdDif{};
    std::array<QPushButton *, FormularioProyecto::kFilas> cmdEliminarDif{};
    std::array<QGroupBox *, 3> frames{}; // Frame2, Frame3, Frame4
    QPushButton *cmdUp = nullptr;
    QPushButton *cmdDown = nullptr;
    QPushButton *cmdEliminarDifCap = nullptr;
    QPushButton *cmdEliminarSpd = nullptr;
    QPushButton *cmdFinalitzar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QLineEdit *txtFecha = nullptr;
    QLabel *lbProyectoMod = nullptr;
    QLabel *Image1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void construir();
    void ordenarTabulacion();
    QWidget *construirCabecera();
    QWidget *construirPanel();
    void refrescar();
    void abrirVentana(const QString &nombre, bool modal, bool nueva);
    void abrirDiferencial(int d);
    void abrirInterruptor(int d);
    void eliminarDiferencial(int d);
    void finalitzar();
    void cancelar();
    void cargarLogo();

    FormularioProyecto &m_f;
    QWidget *m_opener;
    std::vector<QPushButton *> m_botones; // one per section button, by BotonSeccion
    QStackedWidget *m_paginas = nullptr;
    bool m_cargado = false;
};

void registerFrmPrincipal();
