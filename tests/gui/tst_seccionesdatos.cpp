/*
 * Drives single section windows by their controls and checks the texts they show, the prompts they
 * raise and what reaches the project record returned by cab(). Each test sets up ScriptedPrompts
 * and a form, queues the answers it will need, then opens a window, edits it and ends with aceptar
 * or cancelar. Values put into cab() beforehand are what a window loads, so they have to be set
 * before it opens. The installation tests share one helper that fills in enough for the section to
 * be accepted.
 */
#include "PruebaSecciones.h"

// The worked cases of the single section windows, driven through their
// controls.
class TestSeccionesDatos : public PruebaSecciones
{
    Q_OBJECT
private:
    // Opens the installation window with a use, a surface of 90, a voltage and a switch rating.
    // The voltage goes in before the rating because changing it empties the rating and the
    // section; the other way round the picked rating would be lost. With both set, the window
    // fills the section and the two power boxes by itself. Returns null when the window does not
    // open, so a caller has to check the result before using it.
    MarcoSeccion *instalacion(const QString &tension, const QString &iga)
    {
        MarcoSeccion *w = abrir(QStringLiteral("frmInstalacion"));
        if (!w)
            return nullptr;
        hijo<QComboBox>(w, "cboDestinos")->setEditText(QStringLiteral("HABITATGE"));
        hijo<QLineEdit>(w, "txtSuperficie")->setText(QStringLiteral("90"));
        elegir(hijo<QComboBox>(w, "cboTension"), tension);
        elegir(hijo<QComboBox>(w, "cboIga"), iga);
        return w;
    }

private Q_SLOTS:
    void init() { preparar(); }
    void cleanup() { limpiar(); }

    // Each row is a voltage with the section and the power in kW expected for a 25 A switch.
    // Single phase is 230 × 25 = 5750 W, shown as 5,75. Three phases take the higher voltage and
    // the square root of 3: 1,732 × 400 × 25 = 17320 W gives 17,32, and 1,732 × 230 × 25 = 9959 W
    // rounds to 9,96. The leading figure of the section counts the wires: 2 for phase and neutral,
    // 4 for three phases and neutral, 3 for three phases alone.
    void installationPowers_data()
    {
        QTest::addColumn<QString>("tension");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("potencia");
        QTest::newRow("230") << "230" << "2X10+10TT" << "5,75";
        QTest::newRow("230/400") << "230/400" << "4X10+10TT" << "17,32";
        QTest::newRow("133/230") << "133/230" << "3X10+10TT" << "9,96";
    }

    void installationPowers()
    {
        QFETCH(QString, tension);
        QFETCH(QString, seccion);
        QFETCH(QString, potencia);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = instalacion(tension, QStringLiteral("25"));
        QVERIFY(w);
        QCOMPARE(hijo<QLineEdit>(w, "txtSeccionDI")->text(), seccion);
        QCOMPARE(hijo<QLineEdit>(w, "txtMaximaAdmisible")->text(), potencia);
        // Both power boxes get the same figure: the power to install starts at the maximum the
        // switch admits.
        QCOMPARE(hijo<QLineEdit>(w, "txtAInstalar")->text(), potencia);
        // Another voltage empties the section, the powers and the rating.
        elegir(hijo<QComboBox>(w, "cboTension"), QStringLiteral("400"));
        QVERIFY(hijo<QLineEdit>(w, "txtSeccionDI")->text().isEmpty());
        QVERIFY(hijo<QLineEdit>(w, "txtAInstalar")->text().isEmpty());
        QVERIFY(hijo<QComboBox>(w, "cboIga")->currentText().isEmpty());
        cancelar(w);
    }

    // Visits the catalogue of general switches twice, closing it first without a change and then
    // with one. The order matters: the unchanged visit needs a filled section to show that nothing
    // is lost, and the changed visit empties it.
    void addingAGeneralSwitchRefillsTheList()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = instalacion(QStringLiteral("230"), QStringLiteral("25"));
        QVERIFY(w);
        QVERIFY(!hijo<QLineEdit>(w, "txtSeccionDI")->text().isEmpty());
        // Keys typed on the accept button do nothing.
        QTest::keyClick(w->botonAceptar(), Qt::Key_Space);
        QVERIFY(w->isVisible());
        for (const bool cambiado : {false, true}) {
            hijo<QPushButton>(w, "cmdAfegirIGA")->click();
            QWidget *igas = WindowRegistry::existing(QStringLiteral("frmIgas"));
            QVERIFY(igas && igas->isVisible());
            // The flag has to be down when the catalogue opens, so that it tells of changes made
            // during this visit alone.
            QVERIFY(!sesion().IgasModificadas);
            sesion().IgasModificadas = cambiado; // as a row added there
            igas->close();
            procesarCierres();
            // Once the catalogue has closed, the installation window has acted on the flag and
            // lowered it. Left up, it would make the next visit look like a change.
            QVERIFY(!sesion().IgasModificadas);
            // A changed catalogue refills the list and empties the section.
            QCOMPARE(hijo<QLineEdit>(w, "txtSeccionDI")->text().isEmpty(), cambiado);
            QCOMPARE(hijo<QComboBox>(w, "cboIga")->currentText().isEmpty(), cambiado);
        }
        cancelar(w);
    }

    // The total has to exceed 36 for the notice to appear: 20 + 20 = 40 does, while 20 + 16 = 36
    // is the limit itself and passes in silence.
    void differentialCount_data()
    {
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("20 + 20") << "20" << "20" << true;
        QTest::newRow("20 + 16") << "20" << "16" << false;
    }

    void differentialCount()
    {
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(bool, aviso);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        // The differential buttons follow the installation data once the
        // derivation line is accepted.
        f().pintar(B::IgaInstalacion, E::Correcte);
        MarcoSeccion *w = instalacion(QStringLiteral("230"), QStringLiteral("25"));
        QVERIFY(w);
        hijo<QComboBox>(w, "cboNumero1")->setEditText(n1);
        hijo<QComboBox>(w, "cboNumero2")->setEditText(n2);
        aceptar(w);
        const QString texto = QStringLiteral(
            "El nombre total de diferencials es major de 36, en aquest projecte nomes podrás omplir els 36 primers");
        QCOMPARE(prompts.texts().contains(texto), aviso);
        // Both rows end at 36: a total of 40 is cut to the limit and a total of 36 is kept. The
        // first count is still stored as entered, so Numero1 stays "20" even when the total is
        // cut.
        QCOMPARE(cab().NumDiferenciales, qint16(36));
        QCOMPARE(cab().Numero1, n1);
        for (int d = 0; d < 36; ++d)
            QVERIFY(m_form->cmdDif[d]->isEnabled());
    }

    // Accepts the installation section twice with a 40 A switch and one differential. The first
    // pass fills the window in, the second reopens it on the stored values and enters the same
    // count. The hint has to come once over both passes, although the data that raised it have not
    // changed.
    void protectionHintOnce()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        for (int vez = 0; vez < 2; ++vez) {
            MarcoSeccion *w = vez == 0 ? instalacion(QStringLiteral("230"), QStringLiteral("40"))
                                         : abrir(QStringLiteral("frmInstalacion"));
            QVERIFY(w);
            hijo<QComboBox>(w, "cboNumero1")->setEditText(QStringLiteral("1"));
            aceptar(w);
        }
        QCOMPARE(prompts.texts().count(QStringLiteral("Consideri oportú protegir el Circuit Diferencial")), 1);
        // The hint is the first prompt of the test and has its own title, not the "Info" that the
        // refusals of this window use.
        QCOMPARE(prompts.shown().front().title, QStringLiteral("KarvoOstral"));
    }

    // "Acceptar" works through the fields and stores those whose checks have passed, so a refusal
    // leaves the earlier ones written and "Cancel·lar" does not take them back. Here the use and
    // its code are stored, the missing surface is let through with Yes, and the missing voltage
    // stops the rest. The section's button still goes back to empty, because the section was never
    // accepted.
    void refusedAcceptKeepsWhatWasStored()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(QStringLiteral("frmInstalacion"));
        QVERIFY(w);
        hijo<QComboBox>(w, "cboDestinos")->setEditText(QStringLiteral("PISCINA"));
        // Entering a use fills in its code, 09 for PISCINA. Both are expected in the record after
        // the refusal.
        QCOMPARE(hijo<QLineEdit>(w, "txtCodDestino")->text(), QStringLiteral("09"));
        prompts.answerYes(); // no surface: go on
        aceptar(w);
        QCOMPARE(prompts.texts(), (QStringList{QStringLiteral("Falta la Superficie en m², vol continuar?"),
                                               QStringLiteral("Falten dades a la Tensió")}));
        QCOMPARE(prompts.shown().back().title, QStringLiteral("Info"));
        cancelar(w);
        QCOMPARE(cab().UsoDestino, QStringLiteral("PISCINA"));
        QCOMPARE(cab().CodigoUso, QStringLiteral("09"));
        QCOMPARE(cab().TipoTramite, qint16(1));
        QCOMPARE(f().boton(B::Instalacion).estado, E::Buit);

        // A section without "+" is refused; an upper-case "X" with "+" is not.
        w = instalacion(QStringLiteral("230"), QStringLiteral("25"));
        QVERIFY(w);
        // The window had filled in 2X10+10TT, so this takes away just the part with the plus sign.
        hijo<QLineEdit>(w, "txtSeccionDI")->setText(QStringLiteral("2X10"));
        prompts.clear();
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Error en l'especificació de la Secció de la Derivació Individual"));
        cancelar(w);
    }

    // The message tells two cases apart: letters are an error in the power, blanks are missing
    // data. Typed and pasted blanks have separate rows because they reach the box by different
    // routes, key by key or in one piece, and both have to end alike.
    void powerThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("mensaje");
        const QString maxima = QStringLiteral("txtMaximaAdmisible");
        const QString instalar = QStringLiteral("txtAInstalar");
        const QString blancos = QStringLiteral("   ");
        QTest::newRow("maximum") << maxima << "abc" << false << QStringLiteral("Error en la Potència Màxima Admissible");
        QTest::newRow("to install") << instalar << "abc" << false << QStringLiteral("Error en la Potència a Instal·lar");
        // Blanks are no power: the box is as empty.
        QTest::newRow("maximum blanks") << maxima << blancos << false
                                        << QStringLiteral("Falten dades a la Potència Máxima Admissible");
        QTest::newRow("maximum blanks pasted") << maxima << blancos << true
                                               << QStringLiteral("Falten dades a la Potència Máxima Admissible");
        QTest::newRow("to install blanks") << instalar << blancos << false
                                           << QStringLiteral("Falten dades a la Potència a Instal·lar");
        QTest::newRow("to install blanks pasted") << instalar << blancos << true
                                                  << QStringLiteral("Falten dades a la Potència a Instal·lar");
    }

    // A power box holding no number, letters or blanks, typed or pasted, is
    // refused at its step with the window open and the stored power as it
    // was; nothing after the step runs (the protection hint of a 40 A
    // switch) and no failure follows.
    void powerThatIsNoNumberIsRefused()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(QString, mensaje);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        // Both starting values differ from the 9,2 the window works out (230 × 40 = 9200 W) and
        // from the 7,5 entered later, so the checks below can tell whether the record was written.
        cab().PotenciaMaxima = 3.45;
        cab().PotenciaInstalar = 4.6;
        // A QPointer turns null when its window is destroyed, so the checks after each aceptar can
        // tell a window kept open from one that has finished without touching freed memory.
        QPointer<MarcoSeccion> w = instalacion(QStringLiteral("230"), QStringLiteral("40"));
        QVERIFY(w);
        // One differential behind a 40 A switch is what brings up the protection hint. It is set
        // here so that the hint's absence below shows that the refusal stopped the remaining
        // steps.
        teclear(hijo(w, "cboNumero1"), QStringLiteral("1"));
        auto *potencia = hijo<QLineEdit>(w, caja.toLatin1().constData());
        if (pegado)
            pegar(potencia, texto);
        else
            teclear(potencia, texto);
        QCOMPARE(potencia->text(), texto);
        aceptar(w);
        QVERIFY(w && w->isVisible());
        QCOMPARE(prompts.texts(), QStringList{mensaje});
        QCOMPARE(prompts.shown().back().title, QStringLiteral("Info"));
        QCOMPARE(prompts.shown().back().icon, PromptIcon::Information);
        // The maximum power is checked and stored before the power to install. A refusal at the
        // first box therefore leaves both old values, 3,45 and 4,6, while a refusal at the second
        // finds the maximum already stored as 9,2 and keeps the 4,6.
        QCOMPARE(cab().PotenciaInstalar, 4.6);
        if (caja == QLatin1String("txtMaximaAdmisible"))
            QCOMPARE(cab().PotenciaMaxima, 3.45);
        else
            QCOMPARE(cab().PotenciaMaxima, 9.2); // its step was passed
        // A refusal does not end the edit: the section stays marked as being modified and the main
        // form stays disabled behind the window.
        QCOMPARE(f().boton(B::Instalacion).estado, E::Modificant);
        QVERIFY(!m_form->isEnabled());

        // Mended, the power is stored and the window goes on to its end.
        prompts.clear();
        // The refused text has to be replaced, not added to, for the record to end at exactly 7,5.
        // The steps held back before now run, which is why the hint appears this time.
        teclear(potencia, QStringLiteral("7,5"));
        aceptar(w);
        QVERIFY(!w);
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Consideri oportú protegir el Circuit Diferencial")});
        QCOMPARE(caja == QLatin1String("txtAInstalar") ? cab().PotenciaInstalar : cab().PotenciaMaxima, 7.5);
        QCOMPARE(f().boton(B::Instalacion).estado, E::Correcte);
    }

    void surfaceOfBlanksIsAnEmptySurface_data()
    {
        QTest::addColumn<bool>("pegado");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }

    // Blanks in the surface are no surface: "Acceptar" asks what it asks of
    // an empty box. No keeps the window open and the stored surface; Yes
    // stores 0 and goes on.
    void surfaceOfBlanksIsAnEmptySurface()
    {
        QFETCH(bool, pegado);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        // 120 is neither the 90 the helper enters nor the 0 that Yes stores, so the old value, the
        // helper's value and the empty surface cannot be confused.
        cab().Superficie = 120;
        QPointer<MarcoSeccion> w = instalacion(QStringLiteral("230"), QStringLiteral("25"));
        QVERIFY(w);
        auto *superficie = hijo<QLineEdit>(w, "txtSuperficie");
        if (pegado)
            pegar(superficie, QStringLiteral("   "));
        else
            teclear(superficie, QStringLiteral("   "));
        // The box itself lets the blanks stand. Whether they count as empty is decided on
        // acceptance.
        QCOMPARE(superficie->text(), QStringLiteral("   "));
        const QString pregunta = QStringLiteral("Falta la Superficie en m², vol continuar?");
        prompts.answerNo();
        aceptar(w);
        QVERIFY(w && w->isVisible());
        QCOMPARE(prompts.texts(), QStringList{pregunta});
        QCOMPARE(prompts.shown().back().title, QStringLiteral("Info"));
        QCOMPARE(cab().Superficie, qint16(120));
        QCOMPARE(f().boton(B::Instalacion).estado, E::Modificant);

        prompts.clear();
        // The earlier No is not remembered: each acceptance with an empty surface asks again and
        // needs its own answer.
        prompts.answerYes();
        aceptar(w);
        QVERIFY(!w);
        QCOMPARE(prompts.texts(), QStringList{pregunta});
        QCOMPARE(cab().Superficie, qint16(0));
        QCOMPARE(f().boton(B::Instalacion).estado, E::Correcte);
    }

    void blanksInACheckedBoxAreAnEmptyBox_data()
    {
        // The column pregunta separates the boxes that ask a question, where No acts as the
        // refusal, from the section, whose message refuses outright. The column arreglo holds the
        // text that mends the box in the second half of the test.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<QString>("arreglo");
        // Blanks typed and blanks pasted give these boxes the same text:
        // none of them has a key filter or a typing limit. The voltage and
        // the general switch are no rows: they take only a pick from their
        // lists (their text refuses every edit, pasting too, and their key
        // filter drops what is typed), and no item of theirs is blanks (the
        // voltage's blank items are empty, the switch's are the catalogue's
        // ratings, numbers).
        QTest::newRow("use") << "cboDestinos" << QStringLiteral("Falta l'Us de Destí, vol continuar?") << true
                             << "HABITATGE";
        QTest::newRow("use code") << "txtCodDestino" << QStringLiteral("Falta el Codi de l'Us, vol continuar?") << true
                                  << "07";
        QTest::newRow("section") << "txtSeccionDI"
                                 << QStringLiteral("Falten dades a la Secció de la Derivació Individual") << false
                                 << "2X16+16TT";
    }

    // Blanks in a box that "Acceptar" checks for emptiness are an empty box:
    // its own question, answered No, or its message keeps the window open and
    // the stored field as it was. Mended, the box is stored and the window
    // goes on to its end.
    void blanksInACheckedBoxAreAnEmptyBox()
    {
        QFETCH(QString, caja);
        QFETCH(QString, mensaje);
        QFETCH(bool, pregunta);
        QFETCH(QString, arreglo);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        // These values differ from the mending texts of the rows, and the use and the section also
        // differ from what the helper enters. A box written to the record too early would
        // therefore show in the comparison with the earlier value.
        cab().UsoDestino = QStringLiteral("PISCINA");
        cab().CodigoUso = QStringLiteral("09");
        cab().SeccionDerivacionIndividual = QStringLiteral("4X10+10TT");
        // The stored value is read through the field's own binding, so the same check serves the
        // three boxes whichever member of the record lies behind them.
        const CampoSeccion *campo = campoDe(QStringLiteral("frmInstalacion"), caja);
        QVERIFY(campo);
        const QString anterior = campo->mostrar(cab());
        QPointer<MarcoSeccion> w = instalacion(QStringLiteral("230"), QStringLiteral("25"));
        QVERIFY(w);
        // A text in the use puts the use's code in the code box (none for
        // blanks): the blanks go in after the use, and the use's blanks and
        // its mending bring their own code.
        QWidget *control = hijo(w, caja.toLatin1().constData());
        teclear(control, QStringLiteral("   "));
        QCOMPARE(EnlaceCampos::texto(control), QStringLiteral("   "));
        // An answer is queued just for the rows that ask. The section raises a plain message with
        // an OK button.
        if (pregunta)
            prompts.answerNo();
        aceptar(w);
        QVERIFY(w && w->isVisible());
        QCOMPARE(prompts.texts(), QStringList{mensaje});
        QCOMPARE(prompts.shown().back().title, QStringLiteral("Info"));
        QCOMPARE(prompts.shown().back().icon, PromptIcon::Information);
        QCOMPARE(prompts.shown().back().buttons, pregunta ? PromptButtons::YesNo : PromptButtons::Ok);
        QCOMPARE(campo->mostrar(cab()), anterior);
        QCOMPARE(f().boton(B::Instalacion).estado, E::Modificant);
        QVERIFY(!m_form->isEnabled());

        prompts.clear();
        teclear(control, arreglo);
        aceptar(w);
        QVERIFY(!w);
        // Nothing more is asked: the helper picks 25 A and enters no differential count, so no
        // protection hint is due, and a mended use brings its code back with it.
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(campo->mostrar(cab()), arreglo);
        QCOMPARE(f().boton(B::Instalacion).estado, E::Correcte);
    }

    // Follows the voltage drop of the derivation line as its length and cable type change, while
    // m_limites counts how often the limits window comes up. The inputs are 9,2 kW, the 16 mm² of
    // the section and a limit of 0,5 %. The expected figures fit 200 × P × L / (c × S × U²) with U
    // = 230 and c = 56 for copper or 35 for aluminium: 20 m of copper gives 200 × 9200 × 20 / (56
    // × 16 × 52900) = 0,7764.
    void derivationLineDropAndLimit()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        // The lower-case x has to be understood like the capital used elsewhere, because the
        // cross-section of 16 that enters the drop is taken from this text.
        cab().SeccionDerivacionIndividual = QStringLiteral("2x16+16TT");
        cab().PotenciaMaxima = 9.2;
        cab().CaidaDerivacionIndividual = 0.5;
        cab().InterruptorGeneralAutomatico = 40;
        MarcoSeccion *w = abrir(QStringLiteral("frmIgaInstalacion"));
        QVERIFY(w);
        // The rating comes from the record. Nothing was set there for the nominal voltage or the
        // insulation, so 1000 and 500 are the window's own proposals, and the drop starts at zero
        // because there is no length yet.
        QCOMPARE(hijo<QLineEdit>(w, "txtDi")->text(), QStringLiteral("40"));
        QCOMPARE(hijo<QComboBox>(w, "cboTensioNominal")->currentText(), QStringLiteral("1000"));
        QCOMPARE(hijo<QComboBox>(w, "cboAillament")->currentText(), QStringLiteral("500"));
        QCOMPARE(hijo<QLabel>(w, "lbCparcial")->text(), QStringLiteral("0,0"));
        auto *lb = hijo<QLabel>(w, "lbCparcial");
        hijo<QComboBox>(w, "cboTipo")->setEditText(QStringLiteral("CU"));
        // The drop is worked out again at each key. After the "2" it is 0,0776, under the limit of
        // 0,5, and no window opens; the "0" makes the length 20 m and the drop ten times larger,
        // which passes the limit.
        QTest::keyClicks(hijo<QLineEdit>(w, "txtLong"), QStringLiteral("2"));
        QCOMPARE(lb->text(), QStringLiteral("0,0776"));
        QCOMPARE(m_limites, 0);
        QTest::keyClicks(hijo<QLineEdit>(w, "txtLong"), QStringLiteral("0"));
        QCOMPARE(lb->text(), QStringLiteral("0,7764"));
        QVERIFY(lb->styleSheet().contains(QStringLiteral("FF0000")));
        QCOMPARE(m_limites, 1);
        // The limits window is removed after each appearance, so the next excess starts with none
        // open.
        delete WindowRegistry::existing(QStringLiteral("frmCaidaTension")); // closed by the user
        // Aluminium: every aluminium type of the list ends in "AL".
        elegir(hijo<QComboBox>(w, "cboTipo"), QStringLiteral("TOXFREE ZH RZ1 (AS) AL"));
        // Going from copper to aluminium multiplies the drop by 56 / 35 = 1,6, and 0,7764 × 1,6 =
        // 1,2422. The change of type alone brings the limits window up again, without a key in the
        // length.
        QCOMPARE(lb->text(), QStringLiteral("1,2422"));
        QCOMPARE(m_limites, 2);
        delete WindowRegistry::existing(QStringLiteral("frmCaidaTension"));
        // A letter is not typed into the length.
        QTest::keyClicks(hijo<QLineEdit>(w, "txtLong"), QStringLiteral("a"));
        QCOMPARE(hijo<QLineEdit>(w, "txtLong")->text(), QStringLiteral("20"));
        aceptar(w);
        QCOMPARE(cab().CaidaParcialIga, 1.2422);
        // The insulation is stored with ".000" after the 500 shown, the nominal voltage without
        // it. The window therefore has to recognise its own stored form when it loads, or
        // accepting it again would lengthen the text each time.
        QCOMPARE(cab().AislamientoIga, QStringLiteral("500.000"));
        QCOMPARE(cab().TensionNominalIga, QStringLiteral("1000"));
        QCOMPARE(cab().ConductoEnterradoIga, QStringLiteral("0"));
        QCOMPARE(cab().LongitudIga, qint16(20));
        // Reopened: the limits window again at loading; the insulation gets
        // no second suffix.
        w = abrir(QStringLiteral("frmIgaInstalacion"));
        QVERIFY(w);
        QCOMPARE(m_limites, 3);
        aceptar(w);
        QCOMPARE(cab().AislamientoIga, QStringLiteral("500.000"));
        // Accepting the derivation line is what makes the surge protector and the optional
        // differential available.
        QVERIFY(f().boton(B::Spd).habilitado);
        QVERIFY(f().boton(B::DiferencialOpcional).habilitado);
    }

    // Checks the rules between the boxes of the checklist and the text their codes are stored as.
    // The first acceptance lacks a choice and has to leave the record empty; the same window is
    // then completed by clicks and accepted.
    void checklistThroughTheWindow()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(QStringLiteral("frmElec5"));
        QVERIFY(w);
        hijo<QCheckBox>(w, "Check7")->click();
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta seleccionar una opció de Tipus d'Instal·lació"));
        QVERIFY(cab().Especificas.isEmpty());
        QVERIFY(!hijo<QRadioButton>(w, "Option5")->isEnabled());
        // Check2 follows its two parts: Check22 alone leaves it off, and it goes on once Check23
        // is ticked as well.
        hijo<QCheckBox>(w, "Check22")->click();
        QVERIFY(!hijo<QCheckBox>(w, "Check2")->isChecked());
        hijo<QCheckBox>(w, "Check23")->click();
        QVERIFY(hijo<QCheckBox>(w, "Check2")->isChecked());
        hijo<QCheckBox>(w, "Check1")->click();
        hijo<QRadioButton>(w, "Option13")->click();
        hijo<QRadioButton>(w, "Option13")->click(); // stays chosen
        hijo<QRadioButton>(w, "Option20")->click();
        aceptar(w);
        // The codes are joined by commas and are not sorted as text: 02.03 stands before 02.01.03
        // and 02.02.03. A change in the order of joining would break this comparison even with the
        // same boxes ticked.
        QCOMPARE(cab().Especificas, QStringLiteral("01.03,02.03,02.01.03,02.02.03,06"));
        QCOMPARE(proyectoActual().respuestasElec5.TextoElec5(24), QStringLiteral("True"));
        QCOMPARE(proyectoActual().respuestasElec5.TextoElec5(31), QStringLiteral("True"));
        QVERIFY(f().boton(B::CGP).habilitado);
    }

    // Takes the holder window through its checks in the order "Acceptar" meets them: a holder has
    // to be chosen, a wrong identifier letter can be overruled with Yes, and the path of the site
    // plan has a limit of length. The completion of the site town is tried between the first two.
    void holderChecksAndTownKeys()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(QStringLiteral("frmTitular"));
        QVERIFY(w);
        QCOMPARE(hijo<QComboBox>(w, "cboViaEmp")->currentText().toUpper(), QStringLiteral("CARRER"));
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta SELECCIONAR Client"));

        // ROCA PI's identifier has the wrong letter: No keeps the window
        // open with nothing stored, Yes stores it.
        auto *titular = hijo<QComboBox>(w, "cboTitular");
        // Choosing the holder fills in the identifier and the postcode. The letter of a Spanish
        // DNI follows from the number modulo 23: 12345678 leaves 14, which stands for Z, so the A
        // raises the question on acceptance.
        titular->setCurrentIndex(titular->findText(QStringLiteral("ROCA PI")));
        QCOMPARE(hijo<QLineEdit>(w, "txtDni")->text(), QStringLiteral("12345678A"));
        QCOMPARE(hijo<QLineEdit>(w, "txtCp")->text(), QStringLiteral("99999"));
        // Postcode completion of the site town, only into an empty box.
        QTest::keyClicks(hijo<QLineEdit>(w, "txtCpEmp"), QStringLiteral("99999"));
        QCOMPARE(hijo<QLineEdit>(w, "txtPoblacionEmp")->text(), QStringLiteral("Unica"));
        // The town completed a moment ago is replaced by hand, so the next postcode finds a filled
        // box and has to leave it alone.
        hijo<QLineEdit>(w, "txtPoblacionEmp")->setText(QStringLiteral("Vilanova"));
        hijo<QLineEdit>(w, "txtCpEmp")->setText(QStringLiteral("12345"));
        QCOMPARE(hijo<QLineEdit>(w, "txtPoblacionEmp")->text(), QStringLiteral("Vilanova"));
        prompts.answerNo();
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("El DNI/NIF del titular no és correcte, vol continuar?"));
        QVERIFY(cab().NombreCliente.isEmpty());
        QVERIFY(w->isVisible());
        prompts.answerYes();
        aceptar(w);
        QCOMPARE(cab().NombreCliente, QStringLiteral("ROCA PI"));
        QCOMPARE(cab().IdCliente, qint16(2));
        QCOMPARE(cab().DniCliente, QStringLiteral("12345678A"));
        // A town is stored as its name in capitals, a dash and the postcode. The form is the same
        // for the holder's town, loaded with the holder, and for the site's town, entered in this
        // window.
        QCOMPARE(cab().IdPobCliente, QStringLiteral("UNICA-99999"));
        QCOMPARE(cab().IdPobEmplazamiento, QStringLiteral("VILANOVA-12345"));
        QVERIFY(!cab().ViaEmplazamiento.isEmpty());
        QVERIFY(f().boton(B::Instalacion).habilitado);

        // A site-plan path of 101 characters is refused.
        w = abrir(QStringLiteral("frmTitular"));
        QVERIFY(w);
        // An Open dialog answered with a blank name leaves the path as it was.
        elegirArchivo(w, "cmdEmplaza", QStringLiteral("  "));
        QVERIFY(hijo<QLineEdit>(w, "txtEmplaza")->text().isEmpty());
        // 101 characters is one more than the message allows. The question about the identifier
        // comes first on this acceptance too, so a Yes has to be queued for the path check to be
        // reached.
        elegirArchivo(w, "cmdEmplaza", QString(101, QLatin1Char('p')));
        prompts.clear();
        prompts.answerYes();
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Ruta Plànol Emplaçament massa llarga (màx.100 dígits)"));
        QVERIFY(cab().RutaEmplaza.isEmpty());
        cancelar(w);
    }

    // Covers the way back from the customer register. The holder window takes the id and name sent
    // by clienteElegido, selects that customer and fills in the identifier. Another holder is
    // chosen beforehand, so the new one can have come only from the signal.
    void holderTakesTheCustomerChosenInTheRegister()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        auto *w = qobject_cast<frmTitular *>(abrir(QStringLiteral("frmTitular")));
        QVERIFY(w);
        auto *titular = hijo<QComboBox>(w, "cboTitular");
        titular->setCurrentIndex(titular->findText(QStringLiteral("GARCIA LOPEZ")));
        hijo<QPushButton>(w, "cmdAddTitular")->click();
        auto *registro = qobject_cast<FrmClientes *>(WindowRegistry::existing(QStringLiteral("frmClientes")));
        QVERIFY(registro && registro->isVisible());
        // Raising the signal directly takes the place of a pick in the register's own list; the
        // register is then closed as after a real choice.
        Q_EMIT registro->clienteElegido(2, QStringLiteral("ROCA PI"));
        registro->close();
        procesarCierres();
        QCOMPARE(titular->currentText(), QStringLiteral("ROCA PI"));
        QCOMPARE(hijo<QLineEdit>(w, "txtDni")->text(), QStringLiteral("12345678A"));
        QVERIFY(cab().NombreCliente.isEmpty()); // only Acceptar stores it

        // Closed without a choice: the holder chosen before stays.
        hijo<QPushButton>(w, "cmdAddTitular")->click();
        // The first register window has been closed, so its pointer is not used again and the new
        // window is looked up by name.
        registro = qobject_cast<FrmClientes *>(WindowRegistry::existing(QStringLiteral("frmClientes")));
        QVERIFY(registro);
        registro->close();
        procesarCierres();
        QCOMPARE(titular->currentText(), QStringLiteral("ROCA PI"));
        prompts.answerYes(); // its identifier's letter
        aceptar(w);
        QCOMPARE(cab().IdCliente, qint16(2));
    }

    void generalDataTechnicians()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(QStringLiteral("frmDatosGenerales"));
        QVERIFY(w);
        auto *tecnico = hijo<QComboBox>(w, "cboTecnico");
        QCOMPARE(tecnico->count(), 2);
        QCOMPARE(tecnico->currentText(), QStringLiteral("JOAN PUIG"));
        QVERIFY(hijo<QRadioButton>(w, "opt4")->isChecked());
        // The option opt4 comes chosen, but the permitted drop has no default, so accepting the
        // untouched window is refused there before the company is looked at.
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta seleccionar una opció de Caiguda de la Derivació Individual"));
        hijo<QRadioButton>(w, "opt3")->click();
        // Blanks alone count as no company. A name with blanks around it passes further down and
        // is stored as typed, with its spaces, so the check trims the text but the record does
        // not.
        hijo<QLineEdit>(w, "txtCompanyia")->setText(QStringLiteral("   "));
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta indicar la Companyia Distribuidora"));
        hijo<QLineEdit>(w, "txtCompanyia")->setText(QStringLiteral(" DISTRIBUIDORA "));
        // The position in the list is not the technician's id: position 1 belongs to id 3. The id,
        // the card and the NIF stored below all have to belong to the technician picked here.
        tecnico->setCurrentIndex(1);
        aceptar(w);
        QCOMPARE(cab().CaidaDerivacionIndividual, 1.5);
        QCOMPARE(cab().UbicaDI, qint16(0));
        QCOMPARE(cab().IdTecnico, qint16(3));
        QCOMPARE(cab().CarnetTecnico, QStringLiteral("C-3"));
        QCOMPARE(cab().NIFTecnico, QStringLiteral("87654321X"));
        QCOMPARE(cab().CompanyiaDistribuidora, QStringLiteral(" DISTRIBUIDORA "));
        QCOMPARE(cab().NombreEmpresa, QStringLiteral("EMPRESA SL"));
        // The technician accepted last is proposed in the next new project.
        m_form->close();
        // The old form is closed completely before a second new project is begun, so the proposal
        // checked below cannot come from controls left over from the first.
        procesarCierres();
        abrirFormulario(true);
        w = abrir(QStringLiteral("frmDatosGenerales"));
        QVERIFY(w);
        QCOMPARE(hijo<QComboBox>(w, "cboTecnico")->currentText(), QStringLiteral("ANNA VIDAL"));
        cancelar(w);
    }

    // A stored surge protector has to survive an edit that fails. Its type is emptied, the
    // acceptance is refused, and after cancelling the text and the type are as they were. The form
    // is opened as for an existing project, with the values set before the window loads them.
    void surgeProtectorKeptOnCancel()
    {
        ScriptedPrompts prompts;
        abrirFormulario(false);
        cab().TextoSpd = QStringLiteral("Tipus 2");
        cab().TipoSPD = 1;
        f().pintar(B::Spd, E::Correcte); // as a stored project with a protector shows it
        MarcoSeccion *w = abrir(QStringLiteral("frmSpd"));
        QVERIFY(w);
        // TipoSPD 1 is shown as the transitory box ticked and the permanent one clear, yet the
        // permanent one stays enabled so that it can be added.
        QVERIFY(hijo<QCheckBox>(w, "chkSPD")->isChecked());
        QVERIFY(hijo<QCheckBox>(w, "chkSPDTransitori")->isChecked());
        QVERIFY(!hijo<QCheckBox>(w, "chkSPDPermanent")->isChecked());
        QVERIFY(hijo<QCheckBox>(w, "chkSPDPermanent")->isEnabled());
        QCOMPARE(hijo<QComboBox>(w, "cboSpd")->currentText(), QStringLiteral("Tipus 2"));
        // Any key empties the type list.
        QTest::keyClick(hijo<QComboBox>(w, "cboSpd"), Qt::Key_Down);
        QVERIFY(hijo<QComboBox>(w, "cboSpd")->currentText().isEmpty());
        // A ticked transitory protector needs a type, so the emptied list stops the acceptance
        // with the record still untouched.
        aceptar(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Falta definir el Tipus del SPD Transitori"));
        cancelar(w);
        QCOMPARE(cab().TextoSpd, QStringLiteral("Tipus 2"));
        QCOMPARE(cab().TipoSPD, qint16(1));
    }

    // Without a company row the window reports the failure at loading but goes on to show the
    // maintenance data of the project, which can still be edited and accepted. The row has to be
    // deleted before the window opens, because that is when it is looked for.
    void maintenanceCompanyWithoutCompanyRow()
    {
        ScriptedPrompts prompts;
        db().execute(QStringLiteral("DELETE FROM Empresa"));
        abrirFormulario(false);
        cab().EmpresaMantenimiento = QStringLiteral("CONSERVA SL");
        cab().ReicMantenimiento = QStringLiteral("000000012");
        cab().CategoriaMantenimiento = 2;
        MarcoSeccion *w = abrir(QStringLiteral("frmEmpresaMantenimiento"));
        QVERIFY(w);
        QCOMPARE(prompts.lastText(), QStringLiteral("Error al carregar les dades de l'empresa"));
        QCOMPARE(hijo<QLineEdit>(w, "txtEmpresa")->text(), QStringLiteral("CONSERVA SL"));
        // Category 2 is shown as this option, and accepting without touching it has to store 2
        // again.
        QVERIFY(hijo<QRadioButton>(w, "optEspecialista")->isChecked());
        // The number is trimmed and filled with zeros on the left up to nine digits, so " 1234 "
        // is stored as 000001234.
        hijo<QLineEdit>(w, "txtReic")->setText(QStringLiteral(" 1234 "));
        aceptar(w);
        QCOMPARE(cab().EmpresaMantenimiento, QStringLiteral("CONSERVA SL"));
        QCOMPARE(cab().ReicMantenimiento, QStringLiteral("000001234"));
        QCOMPARE(cab().CategoriaMantenimiento, qint16(2));
    }

    // Tries two ends for the same section: closing the window throws the typed power away and
    // leaves the button empty, while accepting it makes the section correct even when the power is
    // no number.
    void maintenanceContractClosedByItsCloseItem()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        cab().PotenciaInstalar = 9.2;
        MarcoSeccion *w = abrir(QStringLiteral("frmManteniment"));
        QVERIFY(w);
        // The power to install comes from the record and is shown with a decimal comma. A
        // contracted power of zero is shown as "0", not as an empty box.
        QCOMPARE(hijo<QLineEdit>(w, "txtAInstalar")->text(), QStringLiteral("9,2"));
        QCOMPARE(hijo<QLineEdit>(w, "txtContractada")->text(), QStringLiteral("0"));
        hijo<QLineEdit>(w, "txtContractada")->setText(QStringLiteral("12,5"));
        w->close(); // its title bar's Close: as Cancel·lar
        procesarCierres();
        QCOMPARE(f().boton(B::Manteniment).estado, E::Buit);
        QCOMPARE(cab().Contractada, 0.0);
        w = abrir(QStringLiteral("frmManteniment"));
        QVERIFY(w);
        // The discarded edit must not leave its mark: a window just opened counts as unmodified
        // until something is changed in it.
        QVERIFY(!estadoSecciones().ModificandoManteniment);
        // Unlike the powers of the installation window, a contracted power that is no number is
        // not refused here. The section is accepted and the power reads 0.
        hijo<QLineEdit>(w, "txtContractada")->setText(QStringLiteral("doce"));
        aceptar(w);
        QCOMPARE(cab().Contractada, 0.0);
        QCOMPARE(f().boton(B::Manteniment).estado, E::Correcte);
    }

    // Holds three cases that need no relation between them except the last two: the documents
    // ticked by default, the base rating of the protection box, and the earthing section that
    // becomes available once the protection box is accepted.
    void documentsDefaultsAndProtectionBoxFailure()
    {
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(QStringLiteral("frmDocumentosPresentados"));
        QVERIFY(w);
        // The ticked boxes are gathered by name and sorted, so the comparison does not depend on
        // the order in which the window created them, and it fails on an extra tick as well as on
        // a missing one.
        QStringList marcadas;
        for (QCheckBox *k : w->findChildren<QCheckBox *>())
            if (k->isChecked())
                marcadas << k->objectName();
        marcadas.sort();
        QCOMPARE(marcadas, (QStringList{"chkCertificado", "chkCroquisEmplazamiento", "chkCroquisTrazado", "chkElec1",
                                        "chkEsquemaMemoria", "chkFotocopia"}));
        cancelar(w);

        // A rating that is not a number is refused with the window open and
        // the stored rating kept; mended, the section is accepted.
        cab().InBaseCGP = 160;
        w = abrir(QStringLiteral("frmZudCgp"));
        QVERIFY(w);
        teclear(hijo(w, "InBase"), QStringLiteral("abc"));
        aceptar(w);
        QVERIFY(w->isVisible());
        QCOMPARE(prompts.lastText(), QStringLiteral("Error en la Intensitat Base"));
        QCOMPARE(cab().InBaseCGP, qint16(160));
        QCOMPARE(f().boton(B::CGP).estado, E::Modificant);
        teclear(hijo(w, "InBase"), QStringLiteral("250"));
        aceptar(w);
        QCOMPARE(cab().InBaseCGP, qint16(250));
        QCOMPARE(f().boton(B::CGP).estado, E::Correcte);
        QVERIFY(f().boton(B::TERRA).habilitado);

        // The earthing window offers the planned resistance only when it
        // loads nothing.
        cab().ResistenciaTierra = QStringLiteral("30");
        w = abrir(QStringLiteral("frmZudTerra"));
        QVERIFY(w);
        QCOMPARE(hijo<QLineEdit>(w, "txtValorMedicion")->text(), QStringLiteral("30"));
        aceptar(w);
        // The planned resistance, offered as text and accepted unchanged, is stored as the
        // measured value, the number 30.
        QCOMPARE(cab().ValorTerra, 30.0);
        // The section has been accepted by now, so the window loads its own value. A stored 0 is
        // shown as an empty box, and the planned 30 is not offered again although it is still in
        // the record.
        cab().ValorTerra = 0;
        w = abrir(QStringLiteral("frmZudTerra"));
        QVERIFY(w);
        QVERIFY(hijo<QLineEdit>(w, "txtValorMedicion")->text().isEmpty());
        cancelar(w);
    }
};

QTEST_MAIN(TestSeccionesDatos)
#include "tst_seccionesdatos.moc"
