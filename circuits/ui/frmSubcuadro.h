#pragma once

#include "circuits/EditorSubcuadro.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The sub-board editor window, one class for "frmSubcuadroPia" (the
// sub-board hung on a line, opened by the main-board differential editor)
// and "frmSubcuadro" (an optional sub-board, opened by the list of optional
// sub-boards). It shows its EditorSubcuadro; its "DIF" buttons open the
// differential editor of their level, which reports back here.
class frmSubcuadro : public QWidget, public OrigenDiferencial
{
    Q_OBJECT
public:
    frmSubcuadro(bool iga, QWidget *opener = nullptr);
    ~frmSubcuadro() override;

    EditorSubcuadro &editor() { return *m_editor; }

    QComboBox *cboDisjuntor = nullptr, *cboIntSub = nullptr, *cboTension = nullptr, *cboSeccion = nullptr,
              *cboTipo = nullptr, *cboTensioNominal = nullptr, *cboAillament = nullptr, *cboTuboProtector = nullptr;
    QCheckBox *chkSinInterruptor = nullptr, *chkDirectoReceptor = nullptr;
    QLineEdit *txtDescripcio = nullptr, *txtKw = nullptr, *txtLong = nullptr, *txtEncastado = nullptr,
              *txtSinEncastar = nullptr, *txtConductoEnterrado = nullptr;
    QLabel *lbCparcial = nullptr;
    std::array<QPushButton *, 4> cmdDif{}, cmdEliminarDif{};
    std::array<QFrame *, 4> lineas{}; // Line1, Line11, Line10, Line13
    QFrame *linea6 = nullptr;          // Line6, the common line
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    void refrescar();

    // The breaker of the host line (attaching a new hung sub-board).
    Q_INVOKABLE void ponerDisjuntor(const QString &texto);

    void diferencialAceptado(int j) override;
    void diferencialCancelado(int j) override;

Q_SIGNALS:
    // The window has closed (by its buttons or because the program ends).
    void cerrada();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void construir();
    void conectar();
    void abrirDif(int j);
    // The feeder row's control of the column, by its name.
    QWidget *celdaDe(const char *nombre) const;
    template<typename T>
    T *celda(const char *nombre) const
    {
        return static_cast<T *>(celdaDe(nombre));
    }

    bool m_iga;
    std::unique_ptr<EditorSubcuadro> m_editor;
    // The feeder row's controls, one a column (ColumnasLinea::subcuadro()).
    std::vector<QWidget *> m_celdas;
};
