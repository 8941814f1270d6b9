#pragma once

#include <string>

// One running program per program folder: the program holds the file
// "karvo.lck" of its folder under an exclusive lock (flock) from its start
// to its end. The lock goes with the process, however it ends, so a lock
// left by a crash never stops a start. The descriptor is not inherited by
// the programs it starts, which would otherwise keep the folder locked.
// Plain C++ without Qt: the extractor knows the file's name, which an
// update never replaces.
//
// The update's own lock is another one, on a file of its own
// (DiarioActualizacion): the extractor that the running program starts
// takes it while the program holds this one.
class InstanciaUnica
{
public:
    static constexpr const char *NombreBloqueo = "karvo.lck";

    enum class Estado {
        Tomada,  // this object holds the folder
        Ocupada, // another running program holds it
        Fallida, // the lock file could not be opened or locked (error())
    };

    explicit InstanciaUnica(std::string carpeta);
    ~InstanciaUnica(); // lets the lock go
    InstanciaUnica(const InstanciaUnica &) = delete;
    InstanciaUnica &operator=(const InstanciaUnica &) = delete;

    // Takes the folder's lock without waiting.
    Estado tomar();
    const std::string &error() const { return m_error; }

private:
    std::string m_carpeta;
    int m_fd = -1;
    std::string m_error;
};
