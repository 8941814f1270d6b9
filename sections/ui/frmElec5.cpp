#include "sections/ui/frmElec5.h"

#include "kit/ui/Controles.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "store/ProyectoActual.h"

#include <QGridLayout>
#include <QGroupBox>

using namespace Controles;

namespace {

struct Fila
{
    const char *codigo;
    int check;
    const char *texto;
    // Options under processing groups 1, 2 and 3 (0 = none), or a text.
    std::array<int, 3> opciones;
    std::array<const char *, 3> textos;
};

const QList<Fila> kFilas = {
    {"G.01", 1, "Bombes d'extracció o d'elevació d'aigua", {0, 4, 12}, {"", "P>10kW", "P<=10kW"}},
    {"G.02", 2, "Instal·lacions generadores i convertidores en baixa tensió per a consum propi", {0, 5, 13},
     {"", "P>10kW", "P<=10kW"}},
    {"G.02.01", 22, "Grup electrògen", {0, 0, 0}, {"", "", ""}},
    {"G.02.02", 23, "Instal·lació solar fotovoltaica", {0, 0, 0}, {"", "", ""}},
    {"G.02.03", 24, "Instal·lació eòlica", {0, 0, 0}, {"", "", ""}},
    {"G.02.04", 25, "Altres (especificar en certificat)", {0, 0, 0}, {"", "", ""}},
    {"G.03", 3, "Conductors aïllats d'escalfament", {0, 0, 0}, {"", "", ""}},
    {"G.03.01", 20, "En habitatges", {0, 0, 0}, {"", "", "Qualsevol potència"}},
    {"G.03.02", 21, "En altres emplaçaments", {0, 6, 14}, {"", "P>10kW", "P<=10kW"}},
    {"G.04", 5, "Instal·lacions a tensions especials (superiors a 500 V en corrent altern)", {0, 0, 0},
     {"", "Qualsevol potència", ""}},
    {"G.05", 6, "Tanques electrificades", {0, 0, 0}, {"", "", ""}},
    {"G.06", 7, "Piscines", {1, 7, 15}, {"P>10kW", "5kW<P<=10kW", "P<=5kW"}},
    {"G.07", 8, "Fonts", {0, 8, 16}, {"", "P>5kW", "P<=5kW"}},
    {"G.08", 9, "Instal·lacions en locals humits, polsosos o amb risc de corrosió", {0, 9, 17},
     {"", "P>10kW", "P<=10kW"}},
    {"G.09", 10, "Instal·lacions en locals mullats", {2, 10, 18}, {"P>25kW", "10kW<P<=25kW", "P<=10kW"}},
    {"G.10", 11, "Instal·lacions en locals amb risc d'incendi o explosió (excepte aparcaments)", {3, 11, 0},
     {"Classe I", "Classe II", ""}},
    {"G.11", 19, "Instal·lació d'enllumenat exterior", {25, 0, 27}, {"P>5kW", "", "P<=5kW"}},
    {"G.12", 18, "Instal·lació d'enllumenat festiu i nadalenc", {0, 29, 30}, {"", "P>50kW", "P<=50kW"}},
    {"G.13", 4, "Instal·lació o pre-instal·lació de climatització de potència tèrmica >= 5 kW", {0, 0, 0},
     {"Tramitar expedient RITE", "", ""}},
    {"G.14", 26, "Instal·lació de punts de recàrrega de vehicles elèctrics", {0, 0, 0}, {"", "", ""}},
};

QByteArray nombre(const char *base, int i)
{
    return QByteArray(base) + QByteArray::number(i);
}

} // namespace

frmElec5::frmElec5(QWidget *opener, ContextoSeccion ctx) : MarcoSeccion(QStringLiteral("frmElec5"), ctx, opener)
{
    QWidget *w = contenido();
    auto *l = new QVBoxLayout(w);
    auto *g = new QGridLayout;
    g->setVerticalSpacing(1);
    g->addWidget(etiqueta(w, QStringLiteral("CODI")), 0, 0);
    g->addWidget(etiqueta(w, QStringLiteral("CLASSIFICACIÓ D'INSTAL·LACIONS ESPECÍFIQUES")), 0, 1);
    g->addWidget(etiqueta(w, QStringLiteral("GRUP DE TRAMITACIÓ")), 0, 2, 1, 3, Qt::AlignCenter);
    for (int c = 0; c < 3; ++c)
        g->addWidget(etiqueta(w, QString::number(c + 1)), 1, 2 + c, Qt::AlignCenter);
    int fila = 2;
    for (const Fila &f : kFilas) {
        g->addWidget(etiqueta(w, QLatin1String(f.codigo)), fila, 0, Qt::AlignCenter);
        m_checks[f.check] = marca(w, nombre("Check", f.check).constData(), QString::fromUtf8(f.texto));
        g->addWidget(m_checks[f.check], fila, 1);
        for (int c = 0; c < 3; ++c) {
            if (const int o = f.opciones[c]) {
                m_opciones[o] = opcion(w, nombre("Option", o).constData(), QString::fromUtf8(f.textos[c]));
                g->addWidget(m_opciones[o], fila, 2 + c);
            } else if (*f.textos[c]) {
                g->addWidget(etiqueta(w, QString::fromUtf8(f.textos[c])), fila, 2 + c);
            }
        }
        ++fila;
    }
    l->addLayout(g);
    auto *peu = new QHBoxLayout;
    l->addLayout(peu);

    auto *tipo = new QGroupBox(QStringLiteral("TIPUS D'INSTAL·LACIÓ :"), w);
    auto *tl = new QVBoxLayout(tipo);
    const QPair<int, const char *> tipos[] = {
        {19, "Instal·lació Individual"}, {20, "Instal·lació Comunitària"}, {21, "Instal·lació especial"}};
    for (const auto &[o, texto] : tipos) {
        m_opciones[o] = opcion(tipo, nombre("Option", o).constData(), QString::fromUtf8(texto));
        tl->addWidget(m_opciones[o]);
    }
    peu->addWidget(tipo);
    auto *docs = new QGroupBox(QStringLiteral("DOCUMENTACIÓ ANNEXA"), w);
    auto *dl = new QGridLayout(docs);
    const char *const anexos[] = {"Plànol/Croquis d'emplaçament",           "Plànol/Croquis de planta",
                                  "Esquema unifilar instal.lació interior", "Esquema unifilar bateria comptadors",
                                  "Esquema unifilar habitatge tipus",       "Justificant de potència inicial contractada"};
    for (int i = 0; i < 6; ++i) {
        m_checks[12 + i] = marca(docs, nombre("Check", 12 + i).constData(), QString::fromUtf8(anexos[i]));
        dl->addWidget(m_checks[12 + i], i % 3, i / 3);
    }
    peu->addWidget(docs);
    auto *grupo = new QGroupBox(QStringLiteral("GRUP DE TRAMITACIÓ :"), w);
    auto *gl = new QVBoxLayout(grupo);
    for (int o = 22; o <= 24; ++o) {
        m_opciones[o] = opcion(grupo, nombre("Option", o).constData(), QString::number(o - 21));
        gl->addWidget(m_opciones[o]);
    }
    peu->addWidget(grupo);

    for (int k = 1; k <= HojaElec5::kChecks; ++k)
        connect(m_checks[k], &QCheckBox::clicked, this, [this, k](bool on) {
            m_hoja.marcar(k, on);
            refrescar();
        });
    for (int o = 1; o <= HojaElec5::kOpciones; ++o) {
        if (!m_opciones[o])
            continue;
        // The sheet keeps the sets exclusive; a chosen option stays chosen
        // when clicked again.
        m_opciones[o]->setAutoExclusive(false);
        connect(m_opciones[o], &QRadioButton::clicked, this, [this, o] {
            m_hoja.elegir(o, true);
            refrescar();
        });
    }
    m_opciones[4]->hide();
    m_opciones[12]->hide();
    refrescar();
}

void frmElec5::refrescar()
{
    for (int k = 1; k <= HojaElec5::kChecks; ++k) {
        const QSignalBlocker b(m_checks[k]);
        m_checks[k]->setChecked(m_hoja.marcado(k));
    }
    for (int o = 1; o <= HojaElec5::kOpciones; ++o) {
        if (!m_opciones[o])
            continue;
        const QSignalBlocker b(m_opciones[o]);
        m_opciones[o]->setChecked(m_hoja.elegida(o));
        m_opciones[o]->setEnabled(m_hoja.habilitada(o));
    }
}

void frmElec5::cargarProyecto(FailureReport &r)
{
    r.attempt([&] { m_hoja.cargar(ctx().p.respuestasElec5); });
    refrescar();
}

bool frmElec5::comprobar(FailureReport &)
{
    if (m_hoja.tipoElegido())
        return true;
    Prompts::error(QStringLiteral("Falta seleccionar una opció de Tipus d'Instal·lació"));
    return false;
}

void frmElec5::guardar(FailureReport &r)
{
    r.attempt([&] { m_hoja.guardar(ctx().p.respuestasElec5); });
    r.attempt([&] { ctx().p.cabecera.Especificas = m_hoja.especificas(); });
}
