#include "app/RegisterWindows.h"
#include "shell/FormularioProyecto.h"
#include "shell/ui/WindowRegistry.h"
#include "support/TestState.h"
#include "support/VentanasPorNombre.h"

#include <QtTest>

namespace {

// The windows opened by name that are not built yet: the main window and
// the project form leave their commands without effect. A window that is
// built and registered comes off this list.
const QStringList kVentanasPendientes = {};

QStringList ventanasAbiertas()
{
    QStringList out = kVentanasPrincipal + kVentanasFormulario + kVentanasFotovoltaica;
    for (int i = 0; i < kBotonesSeccion; ++i)
        out << QString::fromLatin1(FormularioProyecto::info(BotonSeccion(i)).ventana);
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
        for (const QString &nombre : ventanasAbiertas()) {
            if (vistas.contains(nombre))
                continue;
            vistas << nombre;
            QTest::newRow(qPrintable(nombre)) << nombre;
        }
    }
    // Each window opened by name is registered, unless it is still listed as
    // not built; a listed one that is registered must come off the list.
    void cadaVentana()
    {
        QFETCH(QString, ventana);
        if (kVentanasPendientes.contains(ventana))
            QVERIFY2(!WindowRegistry::has(ventana),
                     qPrintable(ventana + QStringLiteral(" is registered: take it off kVentanasPendientes")));
        else
            QVERIFY2(WindowRegistry::has(ventana), qPrintable(ventana + QStringLiteral(" is not registered")));
    }

    // The list of windows still to build names only windows that are opened.
    void pendientesSonVentanasAbiertas()
    {
        const QStringList abiertas = ventanasAbiertas();
        for (const QString &nombre : kVentanasPendientes)
            QVERIFY2(abiertas.contains(nombre), qPrintable(nombre));
    }
};

QTEST_MAIN(TestVentanasRegistradas)
#include "tst_ventanasregistradas.moc"
