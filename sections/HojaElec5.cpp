#include "sections/HojaElec5.h"

#include "platform/Conversions.h"
#include "store/ProyectoActual.h"

namespace {

// The exclusive sets of options.
const QList<QList<int>> kConjuntos = {{4, 12}, {5, 13}, {6, 14}, {1, 7, 15}, {8, 16}, {9, 17}, {2, 10, 18},
                                      {3, 11}, {25, 27}, {29, 30}, {19, 20, 21}, {22, 23, 24}};

// The answer of each check box.
int elementoCheck(int k)
{
    if (k == 4)
        return 43;
    if (k >= 12 && k <= 17)
        return 33 + (k - 12);
    if (k == 18)
        return 44;
    if (k == 19)
        return 45;
    if (k >= 20 && k <= 25)
        return 46 + (k - 20);
    if (k == 26)
        return 56;
    return k;
}

// The answers written by each option (none for the hidden pair).
QList<int> elementosOpcion(int o)
{
    static const QHash<int, QList<int>> m = {
        {1, {12}},  {2, {13}},  {3, {14}},  {5, {15, 16}}, {6, {17}},  {7, {18}},  {8, {19}},
        {9, {20}},  {10, {21}}, {11, {22}}, {13, {23, 24}}, {14, {25}}, {15, {26}}, {16, {27}},
        {17, {28}}, {18, {29}}, {19, {30}}, {20, {31}},    {21, {32}}, {22, {40}}, {23, {41}},
        {24, {42}}, {25, {52}}, {27, {53}}, {29, {54}},    {30, {55}}};
    return m.value(o);
}

bool verdadero(const QString &t)
{
    return t == QLatin1String("True") || t == QLatin1String("Verdadero");
}

struct Codigo
{
    int check;
    const char *codigo;
    QList<QPair<int, const char *>> sufijos;
};

const QList<Codigo> kCodigos = {
    {1, "01", {{5, ".02"}, {13, ".03"}}},
    {2, "02", {{5, ".02"}, {13, ".03"}}},
    {22, "02.01", {{5, ".02"}, {13, ".03"}}},
    {23, "02.02", {{5, ".02"}, {13, ".03"}}},
    {24, "02.03", {{5, ".02"}, {13, ".03"}}},
    {25, "02.04", {{5, ".02"}, {13, ".03"}}},
    {3, "03", {}},
    {20, "03.01.03", {}},
    {21, "03.02", {{6, ".02"}, {14, ".03"}}},
    {5, "04.02", {}},
    {6, "05.02", {}},
    {7, "06", {{1, ".01"}, {7, ".02"}, {15, ".03"}}},
    {8, "07", {{8, ".02"}, {16, ".03"}}},
    {9, "08", {{9, ".02"}, {17, ".03"}}},
    {10, "09", {{2, ".01"}, {10, ".02"}, {18, ".03"}}},
    {11, "10", {{3, ".01"}, {11, ".02"}}},
    {19, "11", {{25, ".01"}, {27, ".03"}}},
    {18, "12", {{29, ".02"}, {30, ".03"}}},
    {4, "13", {}},
    {26, "14", {}},
};

} // namespace

HojaElec5::HojaElec5()
{
    for (int o : {19, 20, 21, 22, 23, 24})
        m_habilitada[o] = true;
}

bool HojaElec5::existe(int opcion)
{
    return opcion >= 1 && opcion <= kOpciones && opcion != 26 && opcion != 28;
}

void HojaElec5::marcar(int check, bool on)
{
    if (m_check.at(check) == on)
        return;
    m_check[check] = on;
    reaccion(check);
}

void HojaElec5::elegir(int opcion, bool on)
{
    if (on) {
        for (const QList<int> &c : kConjuntos)
            if (c.contains(opcion))
                for (int o : c)
                    m_opcion[o] = false;
    }
    m_opcion.at(opcion) = on;
}

void HojaElec5::reglaFila(std::initializer_list<int> opciones, bool marcado)
{
    for (int o : opciones) {
        m_habilitada[o] = marcado;
        m_opcion[o] = false;
    }
}

void HojaElec5::reglaGeneracion()
{
    m_habilitada[5] = m_habilitada[13] = false;
    bool alguno = false;
    for (int k : {1, 2, 22, 23, 24, 25})
        alguno = alguno || m_check[k];
    if (alguno) {
        m_habilitada[5] = m_habilitada[13] = true;
    } else {
        m_opcion[5] = m_opcion[13] = false;
    }
}

void HojaElec5::reaccion(int k)
{
    const bool on = m_check[k];
    switch (k) {
    case 7: reglaFila({1, 7, 15}, on); break;
    case 8: reglaFila({8, 16}, on); break;
    case 9: reglaFila({9, 17}, on); break;
    case 10: reglaFila({2, 10, 18}, on); break;
    case 11: reglaFila({3, 11}, on); break;
    case 19: reglaFila({25, 27}, on); break;
    case 18: reglaFila({29, 30}, on); break;
    case 21: reglaFila({6, 14}, on); break;
    case 3:
        m_habilitada[6] = m_habilitada[14] = m_check[21];
        break;
    case 1:
    case 2:
        reglaGeneracion();
        break;
    case 22:
    case 23:
    case 24:
    case 25: {
        reglaGeneracion();
        bool otro = false;
        for (int s = 22; s <= 25; ++s)
            if (s != k)
                otro = otro || m_check[s];
        if (otro)
            marcar(2, true);
        break;
    }
    default:
        break;
    }
}

void HojaElec5::cargar(const RespuestasElec5 &r)
{
    for (int k = 1; k <= kChecks; ++k) {
        const QString t = r.TextoElec5(elementoCheck(k)).trimmed();
        if (t.isEmpty())
            continue;
        // An answer this window did not write and that is no number leaves
        // the box unticked.
        marcar(k, Conversions::isNumeric(t) && Conversions::textToNumber(t) == 1.0);
    }
    for (int o = 1; o <= kOpciones; ++o) {
        if (!existe(o))
            continue;
        bool on = false;
        if (o == 4)
            on = verdadero(r.TextoElec5(15));
        else if (o == 12)
            on = verdadero(r.TextoElec5(23));
        else
            for (int e : elementosOpcion(o))
                on = on || verdadero(r.TextoElec5(e));
        elegir(o, on);
    }
}

void HojaElec5::guardar(RespuestasElec5 &r) const
{
    for (int k = 1; k <= kChecks; ++k)
        r.TextoElec5(elementoCheck(k)) = m_check[k] ? QStringLiteral("1") : QStringLiteral("0");
    for (int o = 1; o <= kOpciones; ++o)
        for (int e : elementosOpcion(o))
            r.TextoElec5(e) = m_opcion[o] ? textoVerdadero() : textoFalso();
}

QString HojaElec5::especificas() const
{
    QString lista;
    for (const Codigo &c : kCodigos) {
        if (!m_check[c.check])
            continue;
        lista += QLatin1String(c.codigo);
        for (const auto &[o, sufijo] : c.sufijos)
            if (m_opcion[o])
                lista += QLatin1String(sufijo);
        lista += QLatin1Char(',');
    }
    if (!lista.trimmed().isEmpty())
        lista.chop(1);
    return lista;
}
