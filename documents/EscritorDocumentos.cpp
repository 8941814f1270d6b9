#include "documents/EscritorDocumentos.h"

#include "documents/DocumentoInforme.h"
#include "documents/PlantillaInforme.h"
#include "platform/KarvoError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

EscritorPlantillas::EscritorPlantillas(Database &db) : m_db(db) {}

bool EscritorPlantillas::hayImpresora()
{
    return false;
}

void EscritorPlantillas::imprimir(const DocumentoInforme &, int)
{
    throw KarvoError(482, QStringLiteral("No hi ha cap impressora"));
}

void EscritorPlantillas::exportar(const DocumentoInforme &documento, const QString &ruta)
{
    const RecordSet datos = documento.datos(m_db);
    const PlantillaInforme plantilla = PlantillaInforme::cargar(PlantillaInforme::rutaPlantilla(documento.plantilla(m_db, datos)));
    plantilla.exportarPdf(datos, ruta);
}

QByteArray EscritorPlantillas::pdf(const DocumentoInforme &documento)
{
    // The very pages the export writes, read back: what a window shows is
    // what the file will hold, laid out for the same resolution.
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        throw KarvoError(75, QStringLiteral("No es pot crear una carpeta temporal per al document"));
    const QString ruta = carpeta.filePath(QStringLiteral("document.pdf"));
    exportar(documento, ruta);
    QFile fitxer(ruta);
    if (!fitxer.open(QIODevice::ReadOnly))
        throw KarvoError(75, QStringLiteral("No es pot llegir el document ") + QDir::toNativeSeparators(ruta));
    const QByteArray bytes = fitxer.readAll();
    if (bytes.isEmpty() || fitxer.error() != QFileDevice::NoError)
        throw KarvoError(75, QStringLiteral("No es pot llegir el document ") + QDir::toNativeSeparators(ruta));
    return bytes;
}
