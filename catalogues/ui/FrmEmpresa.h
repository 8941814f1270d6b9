#pragma once

#include "catalogues/FichaEmpresa.h"

#include <QDialog>
#include <array>
#include <functional>

class Database;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;

// The installing company and its five technicians, one tab button each.
// A completed save shows the restart notice and ends the program.
class FrmEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit FrmEmpresa(Database &db, QWidget *opener = nullptr);

    FichaEmpresa &ficha() { return m_ficha; }
    int tecnicoVisible() const { return m_tab; }

    // What a completed save does at the end: the prompts service's way out
    // (every window closes and the event loop ends, so the database is
    // closed on the normal way out); tests count it instead.
    static void finalizarPrograma();

    void elegirTecnico(int tab);

private:
    struct CajasTecnico
    {
        QWidget *grupo = nullptr;
        QLineEdit *nombre = nullptr;
        QLineEdit *apellidos = nullptr;
        QLineEdit *carnet = nullptr;
        QLineEdit *dni = nullptr;
        QGroupBox *categoria = nullptr;
        QRadioButton *basica = nullptr;
        QRadioButton *especialista = nullptr;
    };

    void mostrar();
    void leerCajas();
    void acceptar();
    QLineEdit *caja(const char *nombre, int limite, QWidget *padre);

    FichaEmpresa m_ficha;
    QLineEdit *m_empresa = nullptr, *m_dni = nullptr, *m_registro = nullptr, *m_calle = nullptr,
              *m_numero = nullptr, *m_piso = nullptr, *m_puerta = nullptr, *m_poblacion = nullptr,
              *m_cp = nullptr, *m_provincia = nullptr, *m_telefono = nullptr, *m_fax = nullptr,
              *m_movil = nullptr, *m_email = nullptr, *m_compania = nullptr;
    std::array<QPushButton *, 5> m_tabs{};
    std::array<CajasTecnico, 5> m_tecnicos{};
    QStackedLayout *m_pila = nullptr; // the five technician sets, one place
    int m_tab = 0;
    bool m_mostrando = false;
};
