#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "sections/TablaSecciones.h"
#include "sections/DatosInstalacion.h"
#include "sections/DatosTitular.h"
#include "sections/DerivacionIndividual.h"
#include "sections/HojaElec5.h"
#include "sections/ReglasSecciones.h"
#include "sections/SeccionesDelMarco.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <memory>
#include <variant>

namespace DI = DatosInstalacion;

class TestReglasSecciones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voltageClass_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tension");
        QTest::addColumn<QString>("tipo");
        for (const char *t : {"3x230/400", "400", "400/230", "230/400"})
            QTest::newRow(t) << QString::fromLatin1(t) << 400 << QStringLiteral("T");
        for (const char *t : {"3x133/230", "230/133", "133/230"})
            QTest::newRow(t) << QString::fromLatin1(t) << 230 << QStringLiteral("T");
        for (const char *t : {"230", "", "400 "})
            QTest::newRow(t) << QString::fromLatin1(t) << 230 << QStringLiteral("M");
    }

    void voltageClass()
    {
        QFETCH(QString, texto);
        QFETCH(int, tension);
        QFETCH(QString, tipo);
        QCOMPARE(int(DI::clase(texto).tension), tension);
        QCOMPARE(DI::clase(texto).tipo, tipo);
    }

    void installationPowers_data()
    {
        QTest::addColumn<QString>("tension");
        QTest::addColumn<QString>("iga");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<double>("potencia");
        QTest::newRow("230 single-phase") << "230" << "25" << "2X10+10TT" << 5.75;
        QTest::newRow("230/400 four wires") << "230/400" << "25" << "4X10+10TT" << 17.32;
        QTest::newRow("133/230 three wires") << "133/230" << "25" << "3X10+10TT" << 9.96;
    }

    void installationPowers()
    {
        QFETCH(QString, tension);
        QFETCH(QString, iga);
        QFETCH(QString, seccion);
        QFETCH(double, potencia);
        QCOMPARE(DI::potencia(tension, iga, seccion).value(), potencia);
        QVERIFY(!DI::potencia(tension, iga, QStringLiteral("X10")).has_value());
        QVERIFY(!DI::potencia(QString(), iga, seccion).has_value());
    }

    void proposedSectionFromCatalogue()
    {
        TestDatabase t;
        t.db().execute(QStringLiteral("INSERT INTO Igas VALUES (99, 27, 230, 'T', '4X10+10TT', -1)"));
        // "133/230" replaces the conductor count by 3; "3x133/230" keeps it.
        QCOMPARE(DI::seccionPropuesta(t.db(), QStringLiteral("133/230"), QStringLiteral("27")).value(),
                 QStringLiteral("3X10+10TT"));
        QCOMPARE(DI::seccionPropuesta(t.db(), QStringLiteral("3x133/230"), QStringLiteral("27")).value(),
                 QStringLiteral("4X10+10TT"));
        QCOMPARE(DI::seccionPropuesta(t.db(), QStringLiteral("230"), QStringLiteral("25")).value(),
                 QStringLiteral("2X10+10TT"));
        QVERIFY(!DI::seccionPropuesta(t.db(), QStringLiteral("230"), QStringLiteral("26")).has_value());
        QVERIFY(!DI::seccionPropuesta(t.db(), QStringLiteral(" "), QStringLiteral("25")).has_value());
        // The first list of a project stored with "3x230/400" holds the 230 V
        // ratings of both types.
        QCOMPARE(DI::tensionListaInicial(QStringLiteral("3x230/400")), qint16(230));
        QVERIFY(DI::igas(t.db(), 230).contains(QStringLiteral("63")));
        QCOMPARE(DI::codigoUso(t.db(), QStringLiteral("PISCINA")), QStringLiteral("09"));
        QVERIFY(DI::codigoUso(t.db(), QStringLiteral("no such use")).isEmpty());
    }

    void differentialCountAndHint()
    {
        QCOMPARE(DI::sumaDiferenciales(QStringLiteral("20"), QStringLiteral("20"), QString()), 40);
        QCOMPARE(DI::sumaDiferenciales(QStringLiteral("10"), QStringLiteral(" "), QStringLiteral("5")), 15);
        QVERIFY_THROWS_EXCEPTION(KarvoError, DI::sumaDiferenciales(QStringLiteral("a"), QString(), QString()));
        QVERIFY(DI::seccionValida(QStringLiteral("2X6+6TT")));
        QVERIFY(DI::seccionValida(QStringLiteral("2x6+6TT")));
        QVERIFY(!DI::seccionValida(QStringLiteral("2x6")));

        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        p->cabecera.InterruptorGeneralAutomatico = 40;
        QVERIFY(DI::avisoProteccion(*p, s, 3));
        // The entry after the last differential in use counts too.
        p->cuadroGeneral.InterruptorDif(3) = 25;
        QVERIFY(!DI::avisoProteccion(*p, s, 3));
        QVERIFY(DI::avisoProteccion(*p, s, 2));
        s.AvisoProteccionMostrado = 1;
        QVERIFY(!DI::avisoProteccion(*p, s, 2));
        s.AvisoProteccionMostrado = 0;
        p->cabecera.InterruptorGeneralAutomatico = 32;
        QVERIFY(!DI::avisoProteccion(*p, s, 2));
    }

    void derivationLineDrop_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("cable");
        QTest::addColumn<double>("caida");
        QTest::newRow("single-phase copper") << "2x16+16TT" << "CU" << 0.7764;
        QTest::newRow("listed copper type") << "2x16+16TT" << "TOXFREE ZH RZ1-K AS" << 0.7764;
        // Aluminium: 56/35 times the copper drop.
        QTest::newRow("aluminium type of the list") << "2x16+16TT" << "TOXFREE ZH RZ1 (AS) AL" << 1.2422;
        QTest::newRow("typed AL first") << "2x16+16TT" << "  al 16" << 1.2422;
        QTest::newRow("three-phase 400") << "4x16+16TT" << "CU" << 0.1283;
        QTest::newRow("no conductor count") << "1x16+16TT" << "CU" << 0.0;
        QTest::newRow("no section") << "" << "CU" << 0.0;
        // A section that cannot be read is reported and counts as 0.
        QTest::newRow("unreadable section") << "2x+16TT" << "CU" << 0.0;
    }

    void derivationLineDrop()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, cable);
        QFETCH(double, caida);
        Cabecera c;
        c.SeccionDerivacionIndividual = seccion;
        c.PotenciaMaxima = 9.2;
        ScriptedPrompts prompts;
        QCOMPARE(DerivacionIndividual::caida(c, cable, 20), caida);
        const bool ilegible = QByteArray(QTest::currentDataTag()) == "unreadable section";
        QCOMPARE(prompts.shown().size(), ilegible ? 1 : 0);
        if (ilegible)
            QCOMPARE(prompts.shown().front().title, QStringLiteral("Funciones - ObtenerSeccion"));
    }

    void insulationSuffix()
    {
        QCOMPARE(DerivacionIndividual::aislamiento(QStringLiteral("500")), QStringLiteral("500.000"));
        QCOMPARE(DerivacionIndividual::aislamiento(QStringLiteral("500.000")), QStringLiteral("500.000"));
        QCOMPARE(DerivacionIndividual::aislamiento(QString()), QStringLiteral(".000"));
    }

    void checklistAnswerMap()
    {
        auto r = std::make_unique<RespuestasElec5>();
        for (int i = 1; i <= 70; ++i)
            r->TextoElec5(i) = QStringLiteral("x%1").arg(i);
        HojaElec5 h;
        h.elegir(19, true);
        h.marcar(1, true);
        h.elegir(5, true);
        h.marcar(26, true);
        h.guardar(*r);
        // Untouched elements, pairs written twice, checks as 0/1.
        for (int i : {4, 39, 57, 60, 70})
            QCOMPARE(r->TextoElec5(i), QStringLiteral("x%1").arg(i));
        QCOMPARE(r->TextoElec5(15), QStringLiteral("True"));
        QCOMPARE(r->TextoElec5(16), QStringLiteral("True"));
        QCOMPARE(r->TextoElec5(23), QStringLiteral("False"));
        QCOMPARE(r->TextoElec5(24), QStringLiteral("False"));
        QCOMPARE(r->TextoElec5(1), QStringLiteral("1"));
        QCOMPARE(r->TextoElec5(2), QStringLiteral("0"));
        QCOMPARE(r->TextoElec5(56), QStringLiteral("1"));
        QCOMPARE(r->TextoElec5(30), QStringLiteral("True"));
        int escritos = 0;
        for (int i = 1; i <= 70; ++i)
            if (!r->TextoElec5(i).startsWith(QLatin1Char('x')))
                ++escritos;
        QCOMPARE(escritos, 70 - 16);

        // Read back: element 16 alone selects Option5, the hidden Option4
        // follows element 15 alone; "Verdadero" counts, "true" does not.
        r->TextoElec5(15) = QStringLiteral("False");
        r->TextoElec5(16) = QStringLiteral("Verdadero");
        r->TextoElec5(13) = QStringLiteral("true");
        HojaElec5 l;
        l.cargar(*r);
        QVERIFY(l.elegida(5));
        QVERIFY(!l.elegida(4));
        QVERIFY(!l.elegida(2));
        QVERIFY(l.marcado(1));
        QVERIFY(l.habilitada(5));
        QVERIFY(l.elegida(19));
    }

    void checklistRules()
    {
        HojaElec5 h;
        QVERIFY(!h.habilitada(7));
        h.marcar(22, true);
        QVERIFY(!h.marcado(2)); // one sub-box alone
        h.marcar(23, true);
        QVERIFY(h.marcado(2)); // a second one ticks G.02
        h.marcar(22, false);
        h.marcar(23, false);
        QVERIFY(h.marcado(2)); // never unticked by them
        h.elegir(13, true);
        h.marcar(2, false);
        QVERIFY(!h.elegida(13));
        QVERIFY(!h.habilitada(13));
        // A row click unselects its choice, both ways.
        h.marcar(7, true);
        h.elegir(7, true);
        h.marcar(7, false);
        h.marcar(7, true);
        QVERIFY(h.habilitada(1) && h.habilitada(7) && h.habilitada(15));
        QVERIFY(!h.elegida(7));

        // Stored with G.02 unticked and two generation sub-boxes ticked.
        auto r = std::make_unique<RespuestasElec5>();
        r->TextoElec5(2) = QStringLiteral("0");
        r->TextoElec5(48) = QStringLiteral("1");
        r->TextoElec5(49) = QStringLiteral("1");
        HojaElec5 l;
        l.cargar(*r);
        QVERIFY(l.marcado(2));
    }

    void checklistCodes_data()
    {
        QTest::addColumn<QList<int>>("checks");
        QTest::addColumn<QList<int>>("opciones");
        QTest::addColumn<QString>("lista");
        QTest::newRow("nothing") << QList<int>{} << QList<int>{} << QString();
        QTest::newRow("bare codes") << QList<int>{7, 22} << QList<int>{} << QStringLiteral("02.01,06");
        QTest::newRow("same choice for G.01 and G.02") << QList<int>{1, 2} << QList<int>{13}
                                                       << QStringLiteral("01.03,02.03");
        QTest::newRow("worked example") << QList<int>{7, 4} << QList<int>{7} << QStringLiteral("06.02,13");
        QTest::newRow("fixed groups") << QList<int>{20, 5, 6, 3, 26} << QList<int>{}
                                      << QStringLiteral("03,03.01.03,04.02,05.02,14");
        QTest::newRow("unticked row ignores its choice") << QList<int>{21} << QList<int>{6} << QStringLiteral("03.02.02");
    }

    void checklistCodes()
    {
        QFETCH(QList<int>, checks);
        QFETCH(QList<int>, opciones);
        QFETCH(QString, lista);
        HojaElec5 h;
        for (int k : checks)
            h.marcar(k, true);
        for (int o : opciones)
            h.elegir(o, true);
        QCOMPARE(h.especificas(), lista);
    }

    void longestCodeList()
    {
        HojaElec5 h;
        for (int k = 1; k <= 26; ++k)
            h.marcar(k, true);
        for (int o : {5, 6, 1, 8, 9, 2, 3, 25, 29})
            h.elegir(o, true);
        QCOMPARE(h.especificas().size(), 128);
        QVERIFY(h.especificas().startsWith(QStringLiteral("01.02,02.02,02.01.02")));
    }

    void holderIdentifier_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("question");
        QTest::newRow("valid with points and dash") << "12.345.678-z " << "12345678Z" << QString();
        QTest::newRow("wrong letter") << "12345678A" << "12345678A"
                                      << "El DNI/NIF del titular no és correcte, vol continuar?";
        QTest::newRow("bad CIF") << "X1234567Q" << "X1234567Q"
                                 << "El CIF o NIE del titular no és correcte, vol continuar?";
        QTest::newRow("empty") << "" << "" << "El DNI/NIF/NIE/CIF del titular no és correcte, vol continuar?";
    }

    void holderIdentifier()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, question);
        const QString limpio = DatosTitular::limpiarIdentificador(typed);
        QCOMPARE(limpio, stored);
        QCOMPARE(DatosTitular::preguntaIdentificador(limpio), question);
    }

    void townKeysAndStreetTypes()
    {
        TestDatabase t;
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO Poblaciones (Poblacion, Nombre, IdCodigoPostal) VALUES "
                                  "('A-12345', 'A', '12345'), ('B-12345', 'B', '12345'), ('UNICA-99999', 'Unica', '99999')"));
        QCOMPARE(DatosTitular::clavePoblacion(db, QStringLiteral("12345"), QStringLiteral("Vilanova")),
                 QStringLiteral("VILANOVA-12345"));
        QCOMPARE(DatosTitular::clavePoblacion(db, QStringLiteral("99999"), QStringLiteral("Altre")),
                 QStringLiteral("UNICA-99999"));
        QCOMPARE(DatosTitular::clavePoblacion(db, QString(), QString()), QStringLiteral("-"));
        QCOMPARE(DatosTitular::poblacionDeCodigo(db, QStringLiteral("99999")), QStringLiteral("Unica"));
        QVERIFY(DatosTitular::poblacionDeCodigo(db, QStringLiteral("12345")).isEmpty());
        const QString carrer = DatosTitular::codigoVia(db, QStringLiteral("carrer"));
        QVERIFY(!carrer.isEmpty());
        QCOMPARE(DatosTitular::nombreVia(db, carrer).toUpper(), QStringLiteral("CARRER"));
        QCOMPARE(DatosTitular::nombreVia(db, QString()), QStringLiteral("Carrer"));
        QCOMPARE(DatosTitular::nombreVia(db, QStringLiteral("no such code")), QStringLiteral("Carrer"));
    }

    void registerNumberAndSurgeProtector()
    {
        QCOMPARE(ReglasSecciones::registroNueveDigitos(QStringLiteral("1234")), QStringLiteral("000001234"));
        QCOMPARE(ReglasSecciones::registroNueveDigitos(QStringLiteral(" 12 ")), QStringLiteral("000000012"));
        QCOMPARE(ReglasSecciones::registroNueveDigitos(QStringLiteral("123456789")), QStringLiteral("123456789"));
        QCOMPARE(ReglasSecciones::registroNueveDigitos(QStringLiteral("ab1")), QStringLiteral("AB1"));

        Cabecera c;
        c.TextoSpd = QStringLiteral("Tipus 1");
        c.TipoSPD = 1;
        QCOMPARE(ReglasSecciones::aceptarSpd(c, true, false, false, QString()),
                 QStringLiteral("Falta definir el Tipus del SPD"));
        QCOMPARE(ReglasSecciones::aceptarSpd(c, true, false, true, QStringLiteral(" ")),
                 QStringLiteral("Falta definir el Tipus del SPD Transitori"));
        QCOMPARE(c.TextoSpd, QStringLiteral("Tipus 1")); // refused: nothing stored
        QVERIFY(ReglasSecciones::aceptarSpd(c, true, true, false, QStringLiteral("Tipus 2")).isEmpty());
        QCOMPARE(c.TextoSpd, QStringLiteral("Permanent"));
        QCOMPARE(c.TipoSPD, qint16(0));
        QVERIFY(ReglasSecciones::aceptarSpd(c, true, true, true, QStringLiteral("Tipus 1+2")).isEmpty());
        QCOMPARE(c.TipoSPD, qint16(2));
        QVERIFY(ReglasSecciones::aceptarSpd(c, false, true, true, QString()).isEmpty());
        QVERIFY(c.TextoSpd.isEmpty());
        QCOMPARE(c.TipoSPD, qint16(0));
    }

    void boundFieldConversions()
    {
        using Cv = CampoSeccion::Conversion;
        Cabecera c;
        const CampoSeccion entero{"x", &Cabecera::ElectroTerra, Cv::EnteroBlanco};
        QCOMPARE(entero.mostrar(c), QString());
        entero.guardar(c, QStringLiteral("12"));
        QCOMPARE(c.ElectroTerra, qint16(12));
        entero.guardar(c, QStringLiteral(" "));
        QCOMPARE(c.ElectroTerra, qint16(0));
        c.ElectroTerra = 3;
        QVERIFY_THROWS_EXCEPTION(KarvoError, entero.guardar(c, QStringLiteral("abc")));
        QCOMPARE(c.ElectroTerra, qint16(3)); // a failing read keeps the field

        const CampoSeccion potencia{"x", &Cabecera::Contractada, Cv::DecimalOCero};
        potencia.guardar(c, QStringLiteral("12,5"));
        QCOMPARE(c.Contractada, 12.5);
        potencia.guardar(c, QStringLiteral("doce"));
        QCOMPARE(c.Contractada, 0.0);
        QCOMPARE(potencia.mostrar(c), QStringLiteral("0"));
        c.PotenciaInstalar = 9.2;
        QCOMPARE((CampoSeccion{"x", &Cabecera::PotenciaInstalar, Cv::Decimal}.mostrar(c)), QStringLiteral("9,2"));

        const CampoSeccion tipo{"x", &Cabecera::TipoCGP, Cv::TextoOVacio};
        tipo.guardar(c, QStringLiteral("   "));
        QVERIFY(c.TipoCGP.isEmpty());
        tipo.guardar(c, QStringLiteral(" A "));
        QCOMPARE(c.TipoCGP, QStringLiteral(" A "));
        const CampoSeccion marca{"x", &Cabecera::Proyecto, Cv::Marca};
        c.Proyecto = 2; // anything but 1 shows unticked
        QCOMPARE(marca.mostrar(c), QStringLiteral("0"));
        const CampoSeccion memo{"x", &Cabecera::ComentariosMemoria, Cv::Memo};
        memo.guardar(c, QStringLiteral("a\nb"));
        QCOMPARE(c.ComentariosMemoria.texto(), QStringLiteral("a\nb"));
    }

    void textTheFieldCanTake_data()
    {
        using Cv = CampoSeccion::Conversion;
        QTest::addColumn<int>("conversion");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("admite");
        QTest::addColumn<QString>("muestra"); // what the field shows once the text is stored
        const auto fila = [](const char *nombre, Cv cv, const char *texto, bool admite, const char *muestra = "") {
            QTest::newRow(nombre) << int(cv) << QString::fromUtf8(texto) << admite << QString::fromUtf8(muestra);
        };
        // A text of blanks is no number, as an empty one, unless the box
        // stores 0 for an empty text: then blanks store that 0 too.
        fila("whole number", Cv::Entero, "12", true, "12");
        fila("whole empty", Cv::Entero, "", false);
        fila("whole blanks", Cv::Entero, "   ", false);
        fila("whole letters", Cv::Entero, "abc", false);
        fila("whole past 16 bits", Cv::Entero, "99999", false);
        fila("whole or nought", Cv::EnteroVacioCero, " 12 ", true, "12");
        fila("whole or nought empty", Cv::EnteroVacioCero, "", true, "0");
        fila("whole or nought blanks", Cv::EnteroVacioCero, "   ", true, "0");
        fila("whole or nought tab", Cv::EnteroVacioCero, "\t", true, "0");
        fila("whole or nought letters", Cv::EnteroVacioCero, "abc", false);
        fila("whole with decimals", Cv::EnteroBlanco, "1,5", true, "2");
        fila("whole blank shown blank", Cv::EnteroBlanco, "", true, "");
        fila("whole blanks shown blank", Cv::EnteroBlanco, "   ", true, "");
        fila("whole letters shown blank", Cv::EnteroBlanco, "7a", false);
        fila("count", Cv::TextoEntero, "20", true, "20");
        fila("count empty", Cv::TextoEntero, "", true, "");
        fila("count blanks", Cv::TextoEntero, "   ", true, "");
        fila("count letters", Cv::TextoEntero, "abc", false);
        fila("count past 16 bits", Cv::TextoEntero, "40000", false);
        fila("decimal", Cv::Decimal, "9,2", true, "9,2");
        fila("decimal empty", Cv::Decimal, "", false);
        fila("decimal blanks", Cv::Decimal, "   ", false);
        fila("decimal letters", Cv::Decimal, "abc", false);
        fila("decimal or nought", Cv::DecimalVacioCero, "4,5", true, "4,5");
        fila("decimal or nought empty", Cv::DecimalVacioCero, "", true, "0");
        fila("decimal or nought blanks", Cv::DecimalVacioCero, "   ", true, "0");
        fila("decimal or nought letters", Cv::DecimalVacioCero, "6 kA", false);
        fila("decimal blanks shown blank", Cv::DecimalBlanco, "  ", true, "");
        fila("decimal of commas", Cv::DecimalBlanco, ",,", false);
        fila("decimal point", Cv::DecimalBlanco, "2.5", false);
        fila("any text nought", Cv::DecimalOCero, "abc", true, "0");
        fila("any text nought blanks", Cv::DecimalOCero, "   ", true, "0");
        fila("text", Cv::Texto, "abc", true, "abc");
        fila("text or nought", Cv::TextoOCero, "", true, "0");
        fila("text or nought blanks", Cv::TextoOCero, "   ", true, "0");
        fila("text or nought typed", Cv::TextoOCero, " 2 ", true, " 2 ");
    }

    // What admite() takes is what guardar() stores; a text it refuses
    // throws and leaves the field as it was.
    void textTheFieldCanTake()
    {
        using Cv = CampoSeccion::Conversion;
        QFETCH(int, conversion);
        QFETCH(QString, texto);
        QFETCH(bool, admite);
        QFETCH(QString, muestra);
        const Cv cv = Cv(conversion);
        CampoSeccion campo{"x", &Cabecera::Numero1, cv};
        if (cv == Cv::Entero || cv == Cv::EnteroVacioCero || cv == Cv::EnteroBlanco)
            campo.campo = &Cabecera::DifSubCap1;
        else if (cv == Cv::Decimal || cv == Cv::DecimalVacioCero || cv == Cv::DecimalBlanco || cv == Cv::DecimalOCero)
            campo.campo = &Cabecera::PotenciaInstalar;
        QCOMPARE(campo.admite(texto), admite);
        Cabecera c;
        c.DifSubCap1 = 3;
        c.PotenciaInstalar = 4.6;
        c.Numero1 = QStringLiteral("2");
        const QString antes = campo.mostrar(c);
        bool guardado = true;
        try {
            campo.guardar(c, texto);
        } catch (const KarvoError &) {
            guardado = false;
        }
        QCOMPARE(guardado, admite);
        QCOMPARE(campo.mostrar(c), admite ? muestra : antes);
    }

    void everyBoundControlNamesAFieldOfItsType_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<int>("indice");
        for (const InfoSeccion &v : SeccionesDelMarco::todas()) {
            const CamposSeccion campos = TablaSecciones::campos(QLatin1String(v.nombre));
            for (int i = 0; i < campos.size(); ++i)
                QTest::addRow("%s %s", v.nombre, campos.at(i).control) << QString::fromLatin1(v.nombre) << i;
        }
    }

    // Each bound control names a header field of the type its conversion
    // reads and writes, and a value typed into it is stored and shown back
    // as it was typed.
    void everyBoundControlNamesAFieldOfItsType()
    {
        QFETCH(QString, ventana);
        QFETCH(int, indice);
        using Cv = CampoSeccion::Conversion;
        const CampoSeccion campo = TablaSecciones::campos(ventana).at(indice);
        QVERIFY(campo.control && *campo.control);
        QVERIFY(std::visit([](auto miembro) { return miembro != nullptr; }, campo.campo));

        const char *const tipos[] = {"text", "whole number", "number", "memo"}; // in the variant's order
        const char *esperado = tipos[0];
        QString valor = QStringLiteral("T1");
        switch (campo.conversion) {
        case Cv::Texto:
        case Cv::Recortado:
        case Cv::TextoOVacio:
        case Cv::TextoOCero:
            break;
        case Cv::TextoEntero:
            valor = QStringLiteral("7");
            break;
        case Cv::Entero:
        case Cv::EnteroVacioCero:
        case Cv::EnteroBlanco:
            esperado = tipos[1];
            valor = QStringLiteral("7");
            break;
        case Cv::Marca:
            esperado = tipos[1];
            valor = QStringLiteral("1");
            break;
        case Cv::Decimal:
        case Cv::DecimalVacioCero:
        case Cv::DecimalBlanco:
        case Cv::DecimalOCero:
            esperado = tipos[2];
            valor = QStringLiteral("2,5");
            break;
        case Cv::Memo:
            esperado = tipos[3];
            valor = QStringLiteral("linia 1\nlinia 2");
            break;
        }
        QCOMPARE(tipos[campo.campo.index()], esperado);

        Cabecera c;
        campo.guardar(c, valor);
        QCOMPARE(campo.mostrar(c), valor);
    }

    void loadFromProjectOrDefaults()
    {
        Sesion s;
        EstadoSecciones e;
        const auto &generales = SeccionesDelMarco::info(QStringLiteral("frmDatosGenerales"));
        const auto &titular = SeccionesDelMarco::info(QStringLiteral("frmTitular"));
        const auto &manteniment = SeccionesDelMarco::info(QStringLiteral("frmManteniment"));
        s.NuevoProyecto = true;
        QVERIFY(!SeccionesDelMarco::cargarDelProyecto(generales, s, e));
        QVERIFY(SeccionesDelMarco::cargarDelProyecto(manteniment, s, e));
        e.ModificandoDatosGenerales = true;
        QVERIFY(SeccionesDelMarco::cargarDelProyecto(generales, s, e));
        s.NuevoProyecto = false;
        e.ModificandoDatosGenerales = false;
        QVERIFY(SeccionesDelMarco::cargarDelProyecto(generales, s, e));
        // The holder's window looks at its flag only.
        QVERIFY(!SeccionesDelMarco::cargarDelProyecto(titular, s, e));
        QCOMPARE(SeccionesDelMarco::todas().size(), 16);
    }
};

QTEST_GUILESS_MAIN(TestReglasSecciones)
#include "tst_reglassecciones.moc"
