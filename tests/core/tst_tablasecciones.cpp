#include "sections/TablaSecciones.h"

#include <QSet>
#include <QtTest>
#include <variant>

using B = BotonSeccion;

// The section table is the one place a section is described: what the
// project form derives from it must hold together for every entry.
class TestTablaSecciones : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyButtonHasOneEntry()
    {
        int conBoton = 0;
        QSet<QString> ventanas, controles;
        for (const InfoSeccion &s : TablaSecciones::todas()) {
            QVERIFY2(!ventanas.contains(QLatin1String(s.nombre)), s.nombre);
            ventanas << QLatin1String(s.nombre);
            if (!s.boton)
                continue;
            ++conBoton;
            QVERIFY2(s.control && s.etiqueta, s.nombre);
            QVERIFY2(!controles.contains(QLatin1String(s.control)), s.control);
            controles << QLatin1String(s.control);
        }
        QCOMPARE(TablaSecciones::numBotones(), conBoton);
        for (int i = 0; i < TablaSecciones::numBotones(); ++i)
            QVERIFY(TablaSecciones::deBoton(B(i)).boton == B(i));
    }

    // A new project enables each button once, from "Dades Generals" on,
    // through the accepts of the sections before it.
    void theChainReachesEveryButtonOnce()
    {
        QList<B> pendientes{B::DadesGenerals};
        QSet<int> alcanzados{int(B::DadesGenerals)};
        while (!pendientes.isEmpty()) {
            const B b = pendientes.takeFirst();
            for (B s : TablaSecciones::siguientes(b)) {
                QVERIFY2(!alcanzados.contains(int(s)), TablaSecciones::deBoton(s).control);
                alcanzados << int(s);
                pendientes << s;
            }
            // The cancel touches only buttons that the accept enables.
            for (B s : TablaSecciones::siguientesAlCancelar(b))
                QVERIFY(TablaSecciones::siguientes(b).contains(s));
        }
        QCOMPARE(alcanzados.size(), TablaSecciones::numBotones());
    }

    // Each button has a place of its own on the form: a row of the left
    // column, the rows numbered from the top without gaps, or a free place
    // of the diagram, whose line comes from another button of the diagram.
    void everyButtonHasAPlaceOfItsOwn()
    {
        QSet<int> filas;
        QSet<QPair<int, int>> lugares;
        for (const InfoSeccion &s : TablaSecciones::todas()) {
            if (!s.boton) {
                QVERIFY2(std::holds_alternative<std::monostate>(s.lugar), s.nombre);
                continue;
            }
            if (const auto *c = std::get_if<LugarBoton::Columna>(&s.lugar)) {
                QVERIFY2(!filas.contains(c->fila), s.control);
                filas << c->fila;
            } else if (const auto *e = std::get_if<LugarBoton::Esquema>(&s.lugar)) {
                QVERIFY2(!lugares.contains({e->x, e->y}), s.control);
                lugares << qMakePair(e->x, e->y);
                if (e->desde) {
                    QVERIFY2(*e->desde != *s.boton, s.control);
                    QVERIFY2(std::holds_alternative<LugarBoton::Esquema>(TablaSecciones::deBoton(*e->desde).lugar),
                             s.control);
                }
            } else {
                QFAIL(s.control);
            }
        }
        for (int f = 0; f < filas.size(); ++f)
            QVERIFY2(filas.contains(f), qPrintable(QString::number(f)));
    }

    // Only windows built on the shared frame bind controls, each control
    // once.
    void boundControlsBelongToFrameWindows()
    {
        for (const InfoSeccion &s : TablaSecciones::todas()) {
            if (!s.marcoSeccion)
                QVERIFY2(s.campos.empty(), s.nombre);
            QSet<QString> controles;
            for (const CampoSeccion &c : s.campos) {
                QVERIFY2(!controles.contains(QLatin1String(c.control)), c.control);
                controles << QLatin1String(c.control);
            }
            QCOMPARE(TablaSecciones::campos(QLatin1String(s.nombre)).size(), qsizetype(s.campos.size()));
        }
        QVERIFY(TablaSecciones::campos(QStringLiteral("frmNoExisteix")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTablaSecciones)
#include "tst_tablasecciones.moc"
