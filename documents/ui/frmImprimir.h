#pragma once

#include "documents/DialogoImpresion.h"
#include "documents/print/EscritorImpresora.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The print dialog "Impressió Projectes": the stored projects found by the
// holder's name, six copies boxes and the three run buttons. Its logic is
// DialogoImpresion; it shows the run's progress and lets events run between
// steps.
class frmImprimir : public QWidget
{
    Q_OBJECT
public:
    explicit frmImprimir(QWidget *opener = nullptr);

    QLineEdit *txtBusqueda = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLineEdit *txtElec1 = nullptr;
    QLineEdit *txtElec2 = nullptr;
    QLineEdit *txtElec3 = nullptr;
    QLineEdit *txtCerti = nullptr;
    QLineEdit *txtSolicitud = nullptr;
    QLineEdit *txtMante = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *cmdPDF = nullptr;
    QPushButton *cmdFirmar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QLabel *lblProgreso = nullptr;

    void cargarLista();
    QStringList seleccionados() const;
    QList<QLineEdit *> cajasCopias() const;

    void imprimir();
    void pdf();
    void firmar();
    void cancelar();

    DialogoImpresion &dialogo() { return m_dialogo; }

private:
    QStringList textosCopias() const;
    void ponerCopias(const QStringList &textos);
    void ejecutar(const std::function<bool(QStringList &)> &boton);

    EscritorImpresora m_escritor;
    DialogoImpresion m_dialogo;
    QPointer<QWidget> m_opener;
};

void registerFrmImprimir();
