#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The file-creation mask (umask) given while it lives, for the tests whose
// outcome depends on it.
class Mascara
{
public:
    explicit Mascara(mode_t mascara) : m_anterior(::umask(mascara)) {}
    ~Mascara() { ::umask(m_anterior); }
    Mascara(const Mascara &) = delete;
    Mascara &operator=(const Mascara &) = delete;

private:
    mode_t m_anterior;
};
