#pragma once

#include "documents/DocumentoInforme.h"

#include <QBuffer>
#include <QByteArray>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QToolButton;

// A report window: one document of a stored project shown in a PDF viewer
// with zoom and page navigation, printed through the print dialog or
// exported to a PDF file of the user's choice. The same class serves every
// member of the report windows' table (caption, template, query, file-name
// suffix come from the member).
class VentanaInforme : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaInforme(Informe informe, QWidget *opener = nullptr);
    ~VentanaInforme() override;

    // Loads the document into the viewer (the caller shows the window). A
    // document that cannot be rendered leaves the viewer empty and says why
    // in the window.
    Q_INVOKABLE void Cargar_Report();
    Q_INVOKABLE void Cargar_Report(qint16 idProyecto);
    Q_INVOKABLE void Cargar_Report(qint16 idProyecto, qint16 indiceSubcuadro);
    Q_INVOKABLE void Cargar_Report(qint16 idProyecto, qint16 indiceSubcuadro, bool directo);
    void cargar(const DocumentoInforme &documento);
    // Shows a rendered document (PDF bytes) in the viewer, from its first page.
    void mostrarPdf(const QByteArray &bytes);

    // Prints the document with its copies on the default printer (empty
    // folder) or exports it into the folder, signed when a certificate is
    // given; then the window closes. Returns "" or the reason it failed.
    QString ImprimirReport(qint16 idProyecto, qint16 indiceSubcuadro, qint16 copias, bool directo,
                           const QString &carpeta, const QString &idCertificado);

    const DocumentoInforme &documento() const { return m_documento; }
    QPdfDocument *pdf() const { return m_pdf; }
    QPdfView *visor() const { return m_visor; }
    QString error() const;
    int paginaActual() const;

public Q_SLOTS:
    // "Imprimir": the document loaded, on the printer, copies and pages
    // chosen in the print dialog. A failure is shown; nothing happens when
    // the dialog is cancelled.
    void imprimir();
    // "Exportar PDF": the document loaded, written as a PDF file where the
    // user chooses (proposed under its own name in the folder last used),
    // as the print dialog's export writes it. A failure is shown.
    void exportarPdf();
    void ampliar();
    void reducir();
    void ajustarAmplada();
    void paginaSiguiente();
    void paginaAnterior();

private:
    void actualizarPagina();
    // Rebuilds the document's work tables before it is drawn again; false
    // (shown) when that failed.
    bool prepararDatos();
    void irA(int pagina);

    Informe m_informeBase;
    DocumentoInforme m_documento;
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument *m_pdf = nullptr;
    QPdfView *m_visor = nullptr;
    QLabel *m_pagina = nullptr;
    QLabel *m_error = nullptr;
};
