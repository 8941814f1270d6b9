#pragma once

#include "circuits/VistaDiferencial.h"
#include "store/LineaCircuito.h"
#include "store/ProyectoActual.h"

#include <QString>
#include <array>
#include <functional>

class Database;
class FailureReport;
class OrigenDiferencial;
struct EstadoSecciones;
struct ProyectoActual;
struct Sesion;

// The feeder data that an accepted hung sub-board copies into its host row.
struct AlimentacionSubcuadro
{
    QString tipo, tensionNominal, aillament, longitud, tubo, encastado, sinEncastar, enterrado, caida;
};

// The differential editor without its window: the state of every control of
// the window (voltage options, header lists, seven line rows) and the rules
// that run when the user or the program changes one. One class for the
// three levels; the level decides the fields (VistaDiferencial), the
// receiver "SUBQUADRE", the direct-receiver mode and what accept compares.
//
// Writing a control through the methods below runs the handling the window
// runs for that control: a text box or a list's text change, a check box's
// change of value, an option becoming selected. Writing a breaker's text runs
// nothing; picking one runs the breaker rule. Values are texts as the boxes
// show them, with the decimal comma.
//
// The project is read at cargar() and written only by aceptar() (and, on the
// main board, by the attach of a hung sub-board, which its own window stores).
class EditorDiferencial
{
public:
    struct Fila
    {
        bool chk230 = false, opt133 = false, opt230Mono = false;
        QString pia, seccion, receptor, kw, tipo, tensionNominal, aillament, longitud, tubo, encastado,
            sinEncastar, enterrado;
        QString cparcial = QStringLiteral("0,0");
        bool rojo = false;          // drop above the limit
        bool enVista = false;       // the row's boxes are shown
        bool eliminarVisible = false;
        bool chk230Visible = false;
        bool frameVisible = false;  // the frame of the 133/230 options
        bool opt133Visible = true;
        bool receptorVisible = true; // hidden under the "Subquadre" button
    };
    enum class Campo { Tipo, TensionNominal, Aillament, Tubo, Encastado, SinEncastar, Enterrado, Receptor };

    static constexpr double kLimiteCaida = 3.0;
    static constexpr double kConductividad = 56;

    EditorDiferencial(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db, NivelDiferencial nivel,
                      OrigenDiferencial *origen);

    // Shows the voltage-drop warning window (modal in the program).
    std::function<void()> avisoCaida;

    NivelDiferencial nivel() const { return m_nivel; }
    int indice() const { return m_indice; } // d, or j in a sub-board
    QString caption() const { return m_caption; }

    // The load: defaults of a new differential or the record, with the
    // handlers the writes run.
    void cargar();

    // Header.
    int opcion() const { return m_opcion; }
    void elegirOpcion(int codigo); // 230, 400, 232, 231; runs the option handler
    bool opt400Visible() const { return m_opt400Visible; }
    bool lb230Visible() const { return m_lb230Visible; }
    QString intensidad, sensibilidad, classe;
    bool senseDif = false;
    bool senseDifVisible() const { return m_senseDifVisible; }
    bool directoReceptor() const { return m_directo; }

    // Rows 0..6.
    const Fila &fila(int i) const { return m_filas.at(i); }
    void elegirPia(int i, const QString &texto);  // picked from the list
    void escribirPia(int i, const QString &texto); // typed
    void escribirSeccion(int i, const QString &texto);
    // A section typed by hand, key by key: the rules that read it run when
    // it is a complete designation (DesignacionCompleta), or when the box is
    // left (dejarSeccion); an incomplete one is only kept.
    void teclearSeccion(int i, const QString &texto);
    void dejarSeccion(int i);
    void escribirKw(int i, const QString &texto);
    void escribirLongitud(int i, const QString &texto);
    void escribirCparcial(int i, const QString &texto);
    void escribir(int i, Campo campo, const QString &texto);
    void marcarChk230(int i, bool on);
    void elegirOpt133(int i);
    void elegirOpt230Mono(int i);

    // Main board: a receiver picked from the list. True when the hung
    // sub-board's window is to be shown for a new sub-board; the caller then
    // calls trasSubcuadro(i) once that window has closed.
    bool elegirReceptor(int i, const QString &texto);
    void trasSubcuadro(int i);
    bool subcuadroVisible() const { return m_subcuadroVisible; }
    int filaSubcuadro() const { return m_filaSubcuadro; }
    // The sub-board window reports back to its host row.
    void subcuadroAceptado(const AlimentacionSubcuadro &a, bool sumarPotencia);
    void subcuadroCancelado(bool reeditado);
    bool subcuadroVerde() const { return m_subcuadroVerde; }

    // Asks, then deletes the line of row i, moving the lines below up.
    bool eliminarLinea(int i);

    // True when the record was written and the editor is to close.
    bool aceptar();
    void cancelar();

private:
    void limpiarOpcionesTension();
    void mostrarFilas56();
    void reglaPia(int i);
    void reglaLongitud(int i);
    void reglaKw(int i);
    void reglaCaida(int i);
    void marca(int i); // a line mark changed: breaker rule, then length rule
    // A stored line into row i's boxes, through the handlers the window runs
    // as it fills them: the marks, then the texts; an empty text or a 0
    // leaves its box as it was.
    void cargarFila(int i, const LineaCircuito &l);
    // Row i's boxes as the line they store, over the stored line: a box
    // whose text does not convert leaves its field as it was (the failure
    // is reported), and so do an empty rated voltage and insulation.
    LineaCircuito lineaDeFila(int i, const LineaCircuito &guardada, FailureReport &report) const;
    void vaciarFila(int i);
    void copiarFila(int desde, int hasta);
    double seccionDe(const QString &texto) const;
    void avisar();
    bool &indicador() const;
    void escribirCampos();

    ProyectoActual &m_p;
    Sesion &m_s;
    EstadoSecciones &m_e;
    Database &m_db;
    NivelDiferencial m_nivel;
    OrigenDiferencial *m_origen;
    VistaDiferencial m_vista;
    int m_d = 0; // host differential (main board and hung sub-board)
    int m_sub = 0; // optional sub-board
    int m_indice = 0;
    QString m_caption;
    std::array<Fila, kLineasPorDiferencial> m_filas;
    std::array<bool, kLineasPorDiferencial> m_seccionPendiente{}; // typed, not read yet
    int m_opcion = 0;
    bool m_opt400Visible = true;
    bool m_lb230Visible = false;
    bool m_senseDifVisible = true;
    bool m_directo = false;
    bool m_cargando = false;
    bool m_subcuadroVisible = false;
    bool m_subcuadroVerde = false;
    bool m_tieneSubcuadro = false;
    bool m_descartarSubcuadro = false;
    int m_filaSubcuadro = 0;
};
