#include "support/TestState.h"

#include "photovoltaic/CalculoFotovoltaico.h"
#include "platform/Prompts.h"
#include "store/EstadoImpresion.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/StrictPrompts.h"

#include <QCoreApplication>
#include <QEvent>

void TestState::reset()
{
    sesion() = Sesion();
    proyectoActual() = ProyectoActual();
    estadoImpresion() = EstadoImpresion();
    estadoSecciones() = EstadoSecciones();
    calculoFotovoltaico() = CalculoFotovoltaico();
    Prompts::install(nullptr);
    Prompts::setFallback(&StrictPrompts::runFallback());
}

void TestState::procesarCierres()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
