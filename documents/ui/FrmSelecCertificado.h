#pragma once

#include "documents/SeleccionCertificado.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Seleccioni Certificat ...": the choice of the signing certificate and of
// the company and town of the stamp. Modal; it keeps its Close item and
// leaves the main window's state alone. "Firmar" keeps the choice in the
// printing state (EstadoImpresion), "Cancel·lar" empties it, closing by the
// title bar changes nothing.
//
// The print dialog's "Firma Digital" empties CertificadoFirma and calls
//   FrmSelecCertificado::elegir(this);
// which returns when the window has closed (at once when its loading
// failed); a certificate was chosen when CertificadoFirma is not empty.
class FrmSelecCertificado : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSelecCertificado(QWidget *opener = nullptr);
    ~FrmSelecCertificado() override;

    // Shows the window modally over the opener and returns once it closed.
    // False when its loading failed and already told the user why, so that
    // the opener adds no message of its own.
    static bool elegir(QWidget *opener);

    // The loading (Form_Load): lists the certificates and proposes the
    // company's texts; false, after its message, when the window must close
    // without being shown.
    bool cargar();

    void firmar_Click();
    void cancelar_Click();

private:
    // The store's password, asked through the prompts service.
    std::optional<QString> pedirClave();

    SeleccionCertificado m_seleccion;
    QTreeWidget *ListView1 = nullptr;
    QLineEdit *txtAsunto = nullptr;
    QLineEdit *txtLugar = nullptr;
    QPushButton *cmdEnviar = nullptr;
    QPushButton *cmdCancelar = nullptr;
};

void registerFrmSelecCertificado();
