// vexdcomp: the update's extractor. Extracts the update archive over the
// current folder (the program folder):
//
//   vexdcomp x [-r] [-y] <archive>
//
// The archive's password is read from the standard input, never from the
// command line, which other users can read. Every entry is checked before
// anything is written, and the files are put in place all or nothing (see
// ExtraccionSegura). Exit codes: 0 extracted, 1 bad command line, 2 archive
// refused, 3 archive not read or not written (the folder is as it was).
//
// For the crash tests: with VEXDCOMP_ATURA_DESPRES_DEL_PAS=k in the
// environment, the extractor kills itself (SIGKILL, as a crash would end
// it) after step k of the update (0: the staging folder is complete; then
// each change to the folder in turn).

#include "ExtraccionSegura.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

namespace {

int uso(const char *motiu)
{
    std::fprintf(stderr, "vexdcomp: %s\nÚs: vexdcomp x [-r] [-y] <arxiu>  (la contrasenya, per l'entrada estàndard)\n",
                 motiu);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || std::string(argv[1]) != "x")
        return uso("ordre desconeguda");
    std::string archivo;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-r" || arg == "-y")
            continue; // always recursive, always over existing files
        if (arg.rfind("-p", 0) == 0)
            return uso("la contrasenya només es llegeix de l'entrada estàndard");
        if (!arg.empty() && arg.front() == '-')
            return uso("opció desconeguda");
        if (!archivo.empty())
            return uso("només s'admet un arxiu");
        archivo = arg;
    }
    if (archivo.empty())
        return uso("falta l'arxiu");

    std::string clave((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (!clave.empty() && clave.back() == '\n')
        clave.pop_back();
    if (!clave.empty() && clave.back() == '\r')
        clave.pop_back();

    std::function<void()> trasPaso;
    if (const char *atura = std::getenv("VEXDCOMP_ATURA_DESPRES_DEL_PAS")) {
        trasPaso = [paso = 0L, ultimo = std::strtol(atura, nullptr, 10)]() mutable {
            if (paso++ == ultimo)
                std::raise(SIGKILL);
        };
    }

    ExtraccionSegura extraccion(archivo, clave);
    switch (extraccion.extraer(trasPaso)) {
    case ExtraccionSegura::Resultado::Correcto:
        return 0;
    case ExtraccionSegura::Resultado::Rechazado:
        std::fprintf(stderr, "vexdcomp: arxiu rebutjat: %s\n", extraccion.error().c_str());
        return 2;
    case ExtraccionSegura::Resultado::Fallido:
        break;
    }
    std::fprintf(stderr, "vexdcomp: %s\n", extraccion.error().c_str());
    return 3;
}
