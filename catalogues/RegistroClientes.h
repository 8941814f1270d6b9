#pragma once

#include "catalogues/DatosCliente.h"
#include "platform/RecordSet.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

class Database;

// The customer register: the current customer, the browse and edit modes,
// the data panel's boxes and the operations of its buttons. The window
// shows this state, fills its grid with the search query and calls the
// operations; everything it asks or tells goes through Prompts.
class RegistroClientes
{
public:
    explicit RegistroClientes(Database &db);

    // The query of the grid and its parameters for a search text: customers
    // whose holder or identifier contains the text, case and accents
    // ignored, with '%' and '_' taken literally.
    static QString consultaBusqueda();
    static QVariantList parametrosBusqueda(const QString &texto);
    static RecordSet buscarClientes(Database &db, const QString &texto);

    // Street-type names of the list, in name order.
    const QStringList &vias() const { return m_vias; }

    // Opening: fills the street-type list, browse mode, empty boxes.
    void cargar();
    // A change of the search box: no current customer, buttons disabled. The
    // window then refills its grid with the query above.
    void buscar(const QString &texto);
    const QString &textoBusqueda() const { return m_busqueda; }

    // A click on a grid row with its key cell and holder cell: its customer
    // becomes the current one, for "Modificar", "Copiar" and "Eliminar".
    // Nothing is handed to the opener.
    void seleccionar(const QString &celdaId, const QString &celdaTitular);
    // The choose action (its button, or a double click on a row): hands the
    // current customer to the opener's callback. False, handing nothing,
    // in edit mode or with no customer current (none clicked, or the last
    // row "0").
    bool triar();

    // The buttons. Those that return bool return true when the grid must be
    // refilled with the current search.
    void afegir();
    bool modificar(); // true when the current key names a customer
    bool acceptar();
    bool copiar();
    bool eliminar();
    void descartar();

    // A change of the postcode box: completes an empty town.
    void cambiarCodigoPostal(const QString &codigoPostal);

    DatosCliente &datos() { return m_datos; }
    const DatosCliente &datos() const { return m_datos; }
    qint16 idClienteActual() const { return m_idActual; }
    bool modoEdicion() const { return m_edicion; }
    // "Modificar", "Copiar" and "Eliminar".
    bool accionesActivas() const { return m_acciones; }

    // The customer chosen (triar), for the window that opened the register;
    // it takes the customer over only when its own user accepts there.
    std::function<void(qint16 idCliente, const QString &titular)> alElegirCliente;

    // Street-type code of a name: the Id of the one Vias row with that name,
    // "c." when there is not exactly one.
    static QString codigoVia(Database &db, const QString &nombre);

private:
    void limpiarCampos();
    void completarPoblacion(const QString &titulo);
    QString marcarVia(const QString &texto) const;
    bool cargarCliente();

    Database &m_db;
    DatosCliente m_datos;
    QStringList m_vias;
    QString m_busqueda;
    qint16 m_idActual = -1;
    bool m_edicion = false;
    bool m_acciones = false;
};
