#pragma once

#include "platform/KarvoError.h"

#include <memory>
#include <utility>

// A value derived from the project before a save, held beside the fields it
// comes from: the value, or the failure its computation raised. A saver
// writes the value; a failure (a section text that cannot be read) leaves
// the column out of the row and goes to that saver's report, as any other
// failed column does.
template<typename T>
class Calculado
{
public:
    // Runs the computation: keeps its value, or the KarvoError it threw.
    template<typename F>
    void calcular(F &&calcula)
    {
        try {
            m_valor = std::forward<F>(calcula)();
            m_fallo.reset();
        } catch (const KarvoError &e) {
            m_valor = T();
            m_fallo = std::make_shared<const KarvoError>(e);
        }
    }

    // The value; throws the failure the computation raised.
    const T &valor() const
    {
        if (m_fallo)
            throw *m_fallo;
        return m_valor;
    }

    bool operator==(const Calculado &o) const
    {
        if (bool(m_fallo) != bool(o.m_fallo))
            return false;
        if (m_fallo)
            return m_fallo->number() == o.m_fallo->number() && m_fallo->description() == o.m_fallo->description();
        return m_valor == o.m_valor;
    }

private:
    T m_valor{};
    std::shared_ptr<const KarvoError> m_fallo;
};
