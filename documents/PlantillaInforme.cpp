#include "documents/PlantillaInforme.h"

#include "platform/KarvoError.h"
#include "platform/RecordSet.h"

// Placeholder until the renderer lands: no template can be read yet.
struct PlantillaInforme::Datos
{
};

PlantillaInforme PlantillaInforme::cargar(const QString &ruta)
{
    throw KarvoError(75, QStringLiteral("No es pot llegir la plantilla ") + ruta);
}

QPageLayout::Orientation PlantillaInforme::orientacion() const { return QPageLayout::Portrait; }
QPageSize::PageSizeId PlantillaInforme::tamanoPagina() const { return QPageSize::A4; }
int PlantillaInforme::dibujar(QPagedPaintDevice &, const RecordSet &) const { return 0; }
void PlantillaInforme::exportarPdf(const RecordSet &, const QString &) const {}
void PlantillaInforme::imprimir(const RecordSet &, QPrinter &, int) const {}
