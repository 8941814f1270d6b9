#pragma once

#include "shell/BusquedaRutaZud.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The first-run window: on "Acceptar" it searches the fixed drives for the
// sibling program's database, stores the outcome in karvo.ini and tells the
// user. The search runs in short slices on a timer, so the window keeps
// painting and its progress bar keeps cycling.
//
// exec() gives Terminar when the program must end (a path was stored, or
// nothing was found) and Continuar when the start-up goes on (the path was
// already known, or the window was closed through its title bar).
class frmConfigura : public QDialog
{
    Q_OBJECT

public:
    enum Resultado { Continuar = 0, Terminar = 2 };

    explicit frmConfigura(QStringList raices = UnidadesFijas(), QWidget *parent = nullptr);
    ~frmConfigura() override;

    bool buscando() const;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdAcceptar = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // The database found, shown once the search ends: the user sees which
    // folder's program the main window will start.
    QLabel *lblRutaZud = nullptr;

    void done(int resultado) override;

private:
    void cmdAcceptar_Click();
    void continuarBusqueda();
    void acabar(qint16 resultado);

    QStringList m_raices;
    std::unique_ptr<BusquedaRutaZud> m_busqueda;
    QTimer *m_temporizador = nullptr;
};
