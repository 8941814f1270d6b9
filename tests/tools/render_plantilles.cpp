#include "documents/PlantillaInforme.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "support/DocumentosFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Renders every report template from the full fixture project into a
// folder, one PDF per template: render_plantilles [--textos-llargs] <output
// folder> [rpt folder]. With --textos-llargs the project is the fixture's
// long-text one.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const bool llargs = argc > 1 && qstrcmp(argv[1], "--textos-llargs") == 0;
    if (llargs) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--textos-llargs] <output folder> [template folder]\n", argv[0]);
        return 2;
    }
    const QString sortida = QString::fromLocal8Bit(argv[1]);
    const QString plantilles = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                        : QStringLiteral(KARVO_SOURCE_DIR "/data/program/rpt");
    QDir().mkpath(sortida);
    try {
        TestDatabase t;
        ScriptedPrompts prompts;
        if (!DocumentosFixture::guardarProyecto(t.db(), 12, llargs))
            return 1;
        for (const auto &d : DocumentosFixture::unaPerPlantilla(t.db(), 12)) {
            const PlantillaInforme pl = PlantillaInforme::cargar(QDir(plantilles).filePath(d.plantilla + QStringLiteral(".json")));
            pl.exportarPdf(d.datos, QDir(sortida).filePath(d.plantilla + QStringLiteral(".pdf")));
            std::printf("%s: %d\n", qPrintable(d.plantilla), pl.paginas(d.datos));
        }
    } catch (const KarvoError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
