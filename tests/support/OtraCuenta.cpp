/*
 * Forks a child that gives up root for Uid and Gid, runs the callback there and passes its result
 * back as an exit status.
 */
#include "OtraCuenta.h"

#include <cerrno>

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OtraCuenta {

bool disponible()
{
    return ::geteuid() == 0;
}

const char *motivo()
{
    return "acting as another account needs root";
}

// Only the low eight bits of the result survive: 256 arrives as 0, -1 as 255.
pid_t iniciar(const std::function<int()> &funcion)
{
    const pid_t hijo = ::fork();
    if (hijo != 0)
        return hijo;
    // Groups change first, while still root; after setresuid the process could no longer change
    // them.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(Gid, Gid, Gid) != 0 || ::setresuid(Uid, Uid, Uid) != 0)
        ::_exit(125);
    ::_exit(funcion() & 0xff);
}

int esperar(pid_t hijo)
{
    if (hijo <= 0)
        return -1;
    int estado = 0;
    while (::waitpid(hijo, &estado, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

int ejecutar(const std::function<int()> &funcion)
{
    return esperar(iniciar(funcion));
}

void terminar(pid_t hijo)
{
    if (hijo <= 0)
        return;
    ::kill(hijo, SIGKILL);
    esperar(hijo);
}

} // namespace OtraCuenta
