#pragma once

#include "circuits/OrigenSubcuadro.h"
#include "circuits/SubcuadrosIga.h"

#include <QWidget>
#include <array>

class QPushButton;

// "SubQuadres IGA": the eight optional sub-boards fed from the general
// switch, each with its button (opening its editor "frmSubcuadro") and its
// delete button. Opened by the project form's "SUBQUADRES" button; reports
// to the project form when it is left.
class frmSubCuadrosIga : public QWidget, public OrigenSubcuadro
{
    Q_OBJECT
public:
    explicit frmSubCuadrosIga(QWidget *opener = nullptr);

    ListaSubcuadrosIga &lista() { return m_lista; }

    std::array<QPushButton *, 8> cmdSubCuadroOpcional{}, cmdEliminarSub{};
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    void refrescar();

    void subcuadroAceptado(int indice, const AlimentacionSubcuadro &, bool) override;
    void subcuadroCancelado(int indice, bool existia) override;

private:
    void abrir(int i);

    ListaSubcuadrosIga m_lista;
};
