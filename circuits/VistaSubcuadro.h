#pragma once

#include "store/Variante.h"

#include <QString>
#include <QtGlobal>

struct ProyectoActual;

// References to the fields of one sub-board's feeder, switch and
// description: the sub-board hung on a line of main-board differential d
// ("Pia") or the optional sub-board s fed from the general switch ("Iga").
struct VistaSubcuadro
{
    bool iga = false;
    int indice = 0; // d or s
    qint16 *Disjuntor = nullptr;
    qint16 *Tension = nullptr;
    qint16 *Interruptor = nullptr;
    QString *Descripcion = nullptr;
    double *Kw = nullptr;
    QString *Seccion = nullptr;
    QString *TipoCable = nullptr;
    QString *TensionNominal = nullptr;
    QString *Aislamiento = nullptr;
    qint16 *Longitud = nullptr;
    QString *Tubo = nullptr;
    QString *Encastado = nullptr;
    QString *SinEncastar = nullptr;
    QString *Enterrado = nullptr;
    double *CaidaParcial = nullptr;
    double *CaidaTotal = nullptr;
    bool *DirectoReceptor = nullptr; // optional sub-boards only

    static VistaSubcuadro dePia(ProyectoActual &p, int d);
    static VistaSubcuadro deIga(ProyectoActual &p, int s);

    // The stored back colour of differential j's button (the hung
    // sub-board keeps it in each of the seven line slots; a colour is read
    // from the last slot that holds one).
    Variante estadoDif(const ProyectoActual &p, int j) const;
    void ponerEstadoDif(ProyectoActual &p, int j, const Variante &color) const;
};
