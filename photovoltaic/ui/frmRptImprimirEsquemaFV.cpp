#include "photovoltaic/ui/frmRptImprimirEsquemaFV.h"

#include "documents/GeneracionDocumentos.h"
#include "documents/print/EscritorImpresora.h"
#include "platform/Database.h"

#include <QApplication>

namespace {

DocumentoInforme esquema()
{
    DocumentoInforme d;
    d.informe = Informe::EsquemaFV;
    return d;
}

} // namespace

frmRptImprimirEsquemaFV::frmRptImprimirEsquemaFV(QWidget *opener) : VentanaInforme(Informe::EsquemaFV, opener) {}

bool frmRptImprimirEsquemaFV::HayImpresora()
{
    EscritorImpresora plantilles(Database::shared());
    return (m_escritor ? *m_escritor : plantilles).hayImpresora();
}

std::optional<KarvoError> frmRptImprimirEsquemaFV::ImprimirReport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EscritorImpresora plantilles(Database::shared());
    EscritorDocumentos &escritor = m_escritor ? *m_escritor : plantilles;
    std::optional<KarvoError> fallo;
    try {
        escritor.imprimir(esquema(), 1);
    } catch (const KarvoError &e) {
        fallo = e;
    }
    QApplication::restoreOverrideCursor();
    return fallo;
}

std::optional<KarvoError> frmRptImprimirEsquemaFV::GenerarPDF(const QString &carpeta)
{
    if (carpeta.trimmed().isEmpty())
        return KarvoError(76, QStringLiteral("No se ha encontrado la ruta de acceso"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EscritorImpresora plantilles(Database::shared());
    GeneracionDocumentos generacio(Database::shared(), m_escritor ? *m_escritor : plantilles);
    const QString motiu = generacio.producir(esquema(), 1, carpeta, false);
    QApplication::restoreOverrideCursor();
    if (!motiu.isEmpty())
        return KarvoError(75, QStringLiteral("EsquemaPlaquesSolars.pdf: ") + motiu);
    return std::nullopt;
}
