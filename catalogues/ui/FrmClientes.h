#pragma once

#include "catalogues/RegistroClientes.h"

#include <QDialog>

class Database;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The customer register: a search over holder and identifier, the grid of
// customers found, and the data panel of the customer added, modified or
// copied. It keeps the main window's state and its Close item.
class FrmClientes : public QDialog
{
    Q_OBJECT
public:
    explicit FrmClientes(Database &db, QWidget *opener = nullptr);
    ~FrmClientes() override;

    RegistroClientes &registro() { return m_registro; }
    QTableWidget *grid() const { return m_grid; }

    // Offers the choose action, for an opener that takes a customer: the
    // button "Triar" and a double click on a row choose the customer and
    // close the register. A plain click only makes a row current.
    void ofrecerElegir();

Q_SIGNALS:
    // The customer chosen; the opener takes it over only when its own user
    // accepts there.
    void clienteElegido(qint16 idCliente, const QString &titular);

private:
    void buscar();
    void mostrar();
    void leerCajas();
    void llenarVias();
    void clicGrid(int fila);
    void elegir();
    void enfocarPrimeraCaja();
    void cambioCodigoPostal();
    QLineEdit *caja(const char *nombre, int limite);

    Database &m_db;
    RegistroClientes m_registro;
    QLineEdit *m_busqueda = nullptr;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_afegir = nullptr;
    QPushButton *m_modificar = nullptr;
    QPushButton *m_eliminar = nullptr;
    QPushButton *m_copiar = nullptr;
    QPushButton *m_triar = nullptr;
    QPushButton *m_acceptar = nullptr;
    QPushButton *m_descartar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QFrame *m_panel = nullptr;
    QComboBox *m_via = nullptr;
    QLineEdit *m_titular = nullptr, *m_dni = nullptr, *m_direccion = nullptr, *m_numero = nullptr,
              *m_piso = nullptr, *m_puerta = nullptr, *m_cp = nullptr, *m_localidad = nullptr,
              *m_poblacion = nullptr, *m_provincia = nullptr, *m_telefono = nullptr, *m_fax = nullptr,
              *m_movil = nullptr, *m_email = nullptr;
    bool m_mostrando = false;
    bool m_ofrecerElegir = false;
};
