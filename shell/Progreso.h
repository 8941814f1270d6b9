#pragma once

#include <QString>

// Where a long operation shows its steps (the progress window, or a bar of
// its own window): a number of steps, then one call per step.
class Progreso
{
public:
    virtual ~Progreso() = default;
    virtual void abrir(int total, const QString &titulo) = 0;
    virtual void paso(const QString &comentario) = 0;
    virtual void cerrar() = 0;
};
