#pragma once

#include <QString>

// The count behind the progress window: a value that grows one step at a
// time up to a maximum, shown as a whole percentage ("20%").
class Porcentaje
{
public:
    void iniciar(int maximo);
    void incrementar();

    float valor() const { return m_valor; }
    int maximo() const { return m_maximo; }
    // The label text: "0 %" before the first step, then value x 100 / maximum
    // rounded to a whole number and followed by "%".
    QString texto() const;

private:
    float m_valor = 0;
    int m_maximo = 0;
    bool m_iniciado = false;
};
