/*
 * Writes a one-screen JSON description into the caller's folder and names it in QT_QPA_PLATFORM,
 * which Qt reads when the application object is constructed.
 */
#include "support/PantallaPortatil.h"

#include <QFile>
#include <QTemporaryDir>

bool PantallaPortatil::preparar(const QTemporaryDir &carpeta)
{
    const QString config = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile f(config);
    if (!carpeta.isValid() || !f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": %1, "y": %2,
        "width": %3, "height": %4, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(Area.x())
                .arg(Area.y())
                .arg(Area.width())
                .arg(Area.height())
                .toUtf8());
    // Closing flushes the buffered text, so that Qt later finds the whole description on disk.
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toUtf8());
    return true;
}
