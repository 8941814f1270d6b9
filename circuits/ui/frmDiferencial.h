#pragma once

#include "circuits/EditorDiferencial.h"
#include "circuits/OrigenSubcuadro.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class OrigenDiferencial;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The differential editor window, one class for the three levels:
// "frmDiferencial" (main board), "frmDiferencialSub" (optional sub-board),
// "frmDiferencialSubPia" (sub-board hung on a line). It shows the state of
// its EditorDiferencial and forwards the user's changes there; the editor
// reports to the opener (the project form, or the sub-board window that
// opened it when that window is an OrigenDiferencial).
class frmDiferencial : public QWidget, public OrigenSubcuadro
{
    Q_OBJECT
public:
    frmDiferencial(NivelDiferencial nivel, QWidget *opener = nullptr);
    ~frmDiferencial() override;

    static constexpr int kFilas = 7; // the line rows

    EditorDiferencial &editor() { return *m_editor; }

    // Controls, by their names.
    QRadioButton *opt230 = nullptr, *opt400 = nullptr, *opt230III = nullptr, *opt230IV = nullptr;
    QComboBox *cboIntensidad = nullptr, *cboSensibilidad = nullptr, *cboClasse = nullptr;
    QCheckBox *chkSenseDif = nullptr;
    QLabel *lb230 = nullptr;
    std::array<QCheckBox *, kFilas> chk230{};
    std::array<QGroupBox *, kFilas> frames{}; // Frame2 .. Frame8
    std::array<QRadioButton *, kFilas> opt133{}, opt230Mono{};
    std::array<QComboBox *, kFilas> cboPia{}, cboSeccion{}, cboReceptor{}, cboTipo{}, cboTensioNominal{},
        cboAillament{}, cboTuboProtector{};
    std::array<QLineEdit *, kFilas> txtKw{}, txtLong{}, txtEncastado{}, txtSinEncastar{}, txtConductoEnterrado{};
    std::array<QLabel *, kFilas> lbCparcial{};
    std::array<QPushButton *, kFilas> cmdEliminarLineas{};
    QPushButton *cmdSubcuadro1 = nullptr;
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    // Shows the controls as the editor holds them.
    void refrescar();

    // The hung sub-board reports back (main board only).
    void subcuadroAceptado(int indice, const AlimentacionSubcuadro &a, bool sumarPotencia) override;
    void subcuadroCancelado(int indice, bool existia) override;

private:
    void construir();
    QWidget *construirCabecera();
    QWidget *construirFilas();
    QWidget *construirMarcas(int fila); // the line marks' cell of a row
    // The column's place among the rows' columns, and its control in a row.
    static int columna(const char *nombre);
    template<typename T>
    T *celda(int fila, const char *nombre) const
    {
        return static_cast<T *>(m_celdas[fila][columna(nombre)]);
    }
    void llenarListas();
    void conectar();
    void despues(); // after every change the user made
    void abrirSubcuadro(bool nuevo, int fila);
    void colocarSubcuadro();

    NivelDiferencial m_nivel;
    QWidget *m_opener;
    std::unique_ptr<OrigenDiferencial> m_origenPropio;
    std::unique_ptr<EditorDiferencial> m_editor;
    QWidget *m_filas = nullptr;
    // Each row's controls, one a column (ColumnasLinea::diferencial()).
    std::array<std::vector<QWidget *>, kFilas> m_celdas;
    bool m_cargado = false;
};
