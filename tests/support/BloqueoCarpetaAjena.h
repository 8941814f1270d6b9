#pragma once

#include <QString>

#include <sys/types.h>

// Another account holding an exclusive flock on a folder, as any account
// that can read the folder may: a child process of the test (OtraCuenta)
// that opens the folder, locks it and waits to be ended. The folder must be
// readable by that account.
class BloqueoCarpetaAjena
{
public:
    explicit BloqueoCarpetaAjena(const QString &carpeta);
    ~BloqueoCarpetaAjena(); // ends the child

    // True once the child holds the lock.
    bool tomado() const { return m_tomado; }

private:
    pid_t m_hijo = -1;
    bool m_tomado = false;
};
