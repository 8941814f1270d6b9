#pragma once

#include "platform/KarvoError.h"

#include <QString>

// Thrown by a saver whose table cannot be written at all (the delete fails,
// the database refuses every row, the disk is full, the transaction was
// lost). The whole save is then rolled back by its caller.
class FalloGrabacion
{
public:
    FalloGrabacion(QString procedimiento, KarvoError error)
        : m_procedimiento(std::move(procedimiento)), m_error(std::move(error))
    {
    }
    const QString &procedimiento() const { return m_procedimiento; }
    const KarvoError &error() const { return m_error; }

private:
    QString m_procedimiento; // "Funciones - GrabarDetalleProyecto"
    KarvoError m_error;
};
