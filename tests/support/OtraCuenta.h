#pragma once

#include <functional>

#include <sys/types.h>

// Another account of the machine, for the tests of what the program refuses
// to take from other users: a child process of the test that runs as that
// account (nobody's user and group, no supplementary groups). Acting as
// another account needs root, as on the developers' and CI's machines;
// elsewhere disponible() is false and the test skips with motivo().
//
// The child runs a function of the test and ends with its result as its exit
// code; it should keep to system calls (open, rename, write, flock, ...): it
// is a copy of a process that may have other threads.
namespace OtraCuenta {

constexpr uid_t Uid = 65534;
constexpr gid_t Gid = 65534;

bool disponible();
const char *motivo();

// Runs the function as the other account and waits for it: its result, or
// -1 when the child could not be made or did not end normally.
int ejecutar(const std::function<int()> &funcion);

// Starts the function as the other account without waiting: the child's
// process id, or -1.
pid_t iniciar(const std::function<int()> &funcion);
// Waits for a child started so: as ejecutar.
int esperar(pid_t hijo);
// Ends a child started so and waits for it.
void terminar(pid_t hijo);

} // namespace OtraCuenta

#define OTRA_CUENTA_O_SALTAR()                                                                                         \
    do {                                                                                                               \
        if (!OtraCuenta::disponible())                                                                                 \
            QSKIP(OtraCuenta::motivo());                                                                               \
    } while (false)
