/*
 * Checks that each window name gathered from the three fixed lists and the section-button table is
 * in the window registry. The names become one data row per distinct name, and the registry is
 * emptied and filled again before each row runs, so no row depends on what another left behind.
 */
#include "app/RegisterWindows.h"
#include "kit/ui/WindowRegistry.h"
#include "shell/FormularioProyecto.h"
#include "support/TestState.h"
#include "support/VentanasPorNombre.h"

#include <QtTest>

namespace {

QStringList ventanasAbiertas()
{
    QStringList out = kVentanasPrincipal + kVentanasFormulario + kVentanasFotovoltaica;
    for (int i = 0; i < TablaSecciones::numBotones(); ++i)
        out << QString::fromLatin1(FormularioProyecto::info(BotonSeccion(i)).nombre);
    return out;
}

} // namespace

class TestVentanasRegistradas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        TestState::reset();
        WindowRegistry::clear();
        registerAllWindows();
    }
    void cleanup() { WindowRegistry::clear(); }

    void cadaVentana_data()
    {
        QTest::addColumn<QString>("ventana");
        QStringList vistas;
        // A name may come from more than one list. It gets a single row, since a second one would
        // repeat the same check under the same tag.
        for (const QString &nombre : ventanasAbiertas()) {
            if (vistas.contains(nombre))
                continue;
            vistas << nombre;
            QTest::newRow(qPrintable(nombre)) << nombre;
        }
    }
    // Each window opened by name is registered.
    void cadaVentana()
    {
        QFETCH(QString, ventana);
        QVERIFY2(WindowRegistry::has(ventana), qPrintable(ventana + QStringLiteral(" is not registered")));
    }
};

QTEST_MAIN(TestVentanasRegistradas)
#include "tst_ventanasregistradas.moc"
