#pragma once

#include "sections/ui/MarcoSeccion.h"

#include <QPointer>

class QLineEdit;

// Holder and site: the holder picked from the customer register, the site
// address and the site-plan picture.
class frmTitular : public MarcoSeccion
{
    Q_OBJECT
public:
    explicit frmTitular(QWidget *opener, ContextoSeccion ctx = ContextoSeccion::global());

    qint16 clienteElegido() const { return m_id; }
    // "Afegir Client": opens the customer register and, when it closes,
    // takes over the customer the user chose there with its choose action
    // or a double click (or keeps the holder).
    void afegirClient();

protected:
    void llenarListas(FailureReport &r) override;
    void antesDeCargarProyecto(FailureReport &r) override;
    void cargarProyecto(FailureReport &r) override;
    bool comprobar(FailureReport &r) override;
    void guardar(FailureReport &r) override;

private:
    void tomarCliente(qint16 id);
    void elegirTitular();
    void seleccionarId(qint16 id);
    void copiarTitular();
    void completarPoblacion();
    void elegirPlano();
    QLineEdit *caja(const char *nombre) const;

    QComboBox *cboTitular;
    QComboBox *cboIdTitular;
    QComboBox *cboViaEmp;
    qint16 m_id = -1;
    qint16 m_elegidoEnRegistro = -1;
    QString m_dni; // the identifier cleaned by the checks
};
