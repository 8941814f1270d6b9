#pragma once

#include "circuits/OrigenDiferencial.h"
#include "circuits/VistaSubcuadro.h"
#include "kit/EstadoBoton.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Database;
class OrigenSubcuadro;
struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// The sub-board editor without its window, for the sub-board hung on a line
// of main-board differential DifActual and for the optional sub-board
// SubcuadroIgaActual: its feeder (breaker, voltage, cable, length, power,
// drop), its switch and description, the direct-receiver mode of an
// optional sub-board, and its four "DIF" buttons. The four differentials
// are edited in their own editor, which reports back here.
//
// As in EditorDiferencial, writing a control through the methods below runs
// the handling the window runs for it; picking a breaker or a voltage runs
// their rules, writing their texts runs nothing.
class EditorSubcuadro : public OrigenDiferencial
{
public:
    struct BotonDif
    {
        EstadoBoton estado = EstadoBoton::Buit;
        bool visible = true;
        bool eliminarVisible = false;
    };

    EditorSubcuadro(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db, bool iga, OrigenSubcuadro *origen);

    std::function<void()> avisoCaida;

    bool iga() const { return m_vista.iga; }
    int indice() const { return m_vista.indice; }
    QString caption() const { return m_caption; }
    // The ratings offered by the breaker and switch lists.
    const QStringList &disjuntores() const { return m_disjuntores; }

    void cargar();

    // Controls.
    QString disjuntor, tension, intSub, descripcion, kw, seccion, tipo, tensionNominal, aillament, longitud, tubo,
        encastado, sinEncastar, enterrado;
    QString cparcial = QStringLiteral("0,0");
    bool rojo() const { return m_rojo; }
    bool sinInterruptor() const { return m_sinInterruptor; }
    bool intSubHabilitado() const { return m_intSubHabilitado; }
    bool directo() const { return m_directo; }
    const BotonDif &dif(int j) const { return m_difs.at(j); }
    QString captionDif0() const { return m_directo ? QStringLiteral("REC") : QStringLiteral("DIF"); }

    void elegirDisjuntor(const QString &texto);
    void elegirTension(const QString &texto);
    void escribirKw(const QString &texto);
    void escribirSeccion(const QString &texto);
    // The feeder's section typed by hand, as EditorDiferencial::teclearSeccion.
    void teclearSeccion(const QString &texto);
    void dejarSeccion();
    void escribirLongitud(const QString &texto);
    void escribirCparcial(const QString &texto);
    void marcarSinInterruptor(bool on);
    void marcarDirecto(bool on); // optional sub-boards only

    // A "DIF" button: true when differential j's editor is to be shown.
    bool abrirDif(int j);
    // Asks, then empties differential j.
    bool eliminarDif(int j);

    bool aceptar();
    void cancelar();

    // Differential j's editor reports back.
    void diferencialAceptado(int j) override;
    void diferencialCancelado(int j) override;

private:
    void reglaLongitud();
    void reglaCaida();
    void seccionDesdeCatalogo();
    void potencia();
    void pintarDifs();
    bool &indicadorDif() const;
    bool &indicadorSubcuadro() const;
    double seccionDe(const QString &texto) const;

    ProyectoActual &m_p;
    Sesion &m_s;
    EstadoSecciones &m_e;
    Database &m_db;
    OrigenSubcuadro *m_origen;
    VistaSubcuadro m_vista;
    QString m_caption;
    QStringList m_disjuntores;
    std::array<BotonDif, 4> m_difs;
    bool m_rojo = false;
    bool m_sinInterruptor = false;
    bool m_intSubHabilitado = true;
    bool m_directo = false;
    bool m_seccionPendiente = false; // typed, not read yet
};
