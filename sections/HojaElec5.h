#pragma once

#include <QList>
#include <QString>
#include <array>

struct RespuestasElec5;

// The specific-installations checklist as the window shows it: 26 check
// boxes (Check1..Check26) and the option buttons Option1..Option30, with
// the enabling rules that a tick runs, the map of the 70 stored answers
// and the list of specific-installation codes. The window only mirrors
// this state.
class HojaElec5
{
public:
    static constexpr int kChecks = 26;
    static constexpr int kOpciones = 30;

    HojaElec5(); // as the window is created: all clear, every power choice disabled

    bool marcado(int check) const { return m_check.at(check); }
    // Ticks or unticks a box; a change runs its click rule, as a user's
    // click (or a program's change) of the box does.
    void marcar(int check, bool on);
    bool elegida(int opcion) const { return m_opcion.at(opcion); }
    // Selects an option (unselecting the others of its set) or unselects it.
    void elegir(int opcion, bool on);
    bool habilitada(int opcion) const { return m_habilitada.at(opcion); }
    // Option numbers that exist (28 of 1..30: no Option26 or Option28).
    static bool existe(int opcion);
    static bool oculta(int opcion) { return opcion == 4 || opcion == 12; }

    // Loads the answers: the boxes first, then the options.
    void cargar(const RespuestasElec5 &r);
    // Writes the answers of the window's controls; 4, 39 and 57..70 untouched.
    void guardar(RespuestasElec5 &r) const;
    // One of the three installation types is chosen.
    bool tipoElegido() const { return m_opcion[19] || m_opcion[20] || m_opcion[21]; }
    // The comma-separated codes of the ticked groups.
    QString especificas() const;

    static QString textoVerdadero() { return QStringLiteral("True"); }
    static QString textoFalso() { return QStringLiteral("False"); }

private:
    void reaccion(int check);
    void reglaFila(std::initializer_list<int> opciones, bool marcado);
    void reglaGeneracion();

    std::array<bool, kChecks + 1> m_check{};
    std::array<bool, kOpciones + 1> m_opcion{};
    std::array<bool, kOpciones + 1> m_habilitada{};
};
