#pragma once

#include <QWidget>

class MapaZonesSolars;
class QComboBox;
class QPushButton;

// "Mapa solar": the first window of the photovoltaic calculator. The user
// picks one of the five solar zones (in the list or on the map); "Acceptar"
// stores the zone's coefficient in the calculator's record and opens the
// hub. Made anew, with no zone chosen, at every opening.
class frmMapaSolar : public QWidget
{
    Q_OBJECT
public:
    explicit frmMapaSolar(QWidget *opener = nullptr);

    MapaZonesSolars *imgMapa = nullptr;
    QComboBox *cmbZonesMapa = nullptr;
    QPushButton *cmdAcceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void aceptar();
    // Closes the map and a hub left open by an earlier use.
    void cancelar();
};
