/*
 * Drives the section windows of the project form as a user would: opens one by name, fills it,
 * accepts or cancels, then compares the button's state, the stored record and the texts shown.
 * Rows come from the section table or from lists written here, and the field table links each
 * control to its stored field through guardar and mostrar. The form has to be open before a
 * section window is, and a window is accepted or cancelled before the same one is opened again.
 * Each test makes its ScriptedPrompts before opening the form, so messages raised from then on can
 * be checked.
 */
#include "PruebaSecciones.h"

class TestVentanasSeccion : public PruebaSecciones
{
    Q_OBJECT
private Q_SLOTS:
    void init() { preparar(); }
    void cleanup() { limpiar(); }

    void frame_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const InfoSeccion &v : SeccionesDelMarco::todas())
            QTest::newRow(v.nombre) << QString::fromLatin1(v.nombre);
    }

    void frame()
    {
        QFETCH(QString, nombre);
        ScriptedPrompts prompts;
        const InfoSeccion &info = SeccionesDelMarco::info(nombre);
        abrirFormulario(true);
        // A section without a button has no followers: both lists stay empty and the loops over
        // them check nothing.
        const QList<B> siguientes = info.boton ? TablaSecciones::siguientes(*info.boton) : QList<B>{};
        const QList<B> alCancelar = info.boton ? TablaSecciones::siguientesAlCancelar(*info.boton) : QList<B>{};
        // The followers are enabled by hand first. One found disabled after the cancel below was
        // then disabled by it, and not left so from the start.
        for (B s : siguientes)
            f().habilitar(s, true);

        // Opening paints the button light red and disables the form where
        // the table says so; only frmManteniment keeps its Close item.
        MarcoSeccion *w = abrir(nombre);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), info.titulo());
        QCOMPARE(estado(info), E::Modificant);
        QCOMPARE(m_form->isEnabled(), !info.desactivaFormulario);
        QCOMPARE(VentanaDialogo::sinCerrar(w), !info.conCerrar);
        QVERIFY(w->botonAceptar()->isDefault());
        // Tab goes through the window's controls, then Acceptar, then
        // Cancel·lar.
        QList<QWidget *> cadena;
        // The focus chain is a ring, so the walk ends when it comes back to w. It keeps the
        // widgets Tab can stop at: a widget with a focus proxy passes the focus on, and a hidden
        // one is skipped.
        for (QWidget *x = w->nextInFocusChain(); x != w; x = x->nextInFocusChain())
            if (x->focusPolicy() & Qt::TabFocus && !x->focusProxy() && !x->isHidden())
                cadena << x;
        const qsizetype posAceptar = cadena.indexOf(w->botonAceptar());
        QVERIFY(posAceptar >= 0);
        // value() gives null past the end of the list, so an accept button that comes last fails
        // the comparison instead of reading out of range.
        QCOMPARE(cadena.value(posAceptar + 1), w->botonCancelar());
        // The chain may hold widgets that are not inside w; isAncestorOf() leaves them out, as
        // their place says nothing about this window.
        for (QWidget *x : cadena)
            if (x != w->botonAceptar() && x != w->botonCancelar() && w->isAncestorOf(x))
                QVERIFY2(cadena.indexOf(x) < posAceptar, qPrintable(x->objectName()));
        QCOMPARE(w->botonAceptar()->objectName(), QLatin1String(info.aceptar));
        // Fits a 1366x768 screen with its frame.
        QVERIFY2(w->sizeHint().width() <= 1300 && w->sizeHint().height() <= 700,
                 qPrintable(QStringLiteral("%1x%2").arg(w->sizeHint().width()).arg(w->sizeHint().height())));

        // Cancelling a section never accepted in a new project: button face,
        // the following buttons disabled.
        cancelar(w);
        QCOMPARE(estado(info), E::Buit);
        QVERIFY(m_form->isEnabled());
        // Only the followers in alCancelar may go off; the others must keep the state set at the
        // start. With followers X and Y and only Y in alCancelar, X has to be enabled and Y
        // disabled.
        for (B s : siguientes)
            QCOMPARE(f().boton(s).habilitado, !alCancelar.contains(s));

        // Accept: green, the following buttons enabled.
        w = abrir(nombre);
        QVERIFY(w);
        completar(w);
        aceptar(w);
        QVERIFY(!WindowRegistry::existing(nombre));
        QCOMPARE(estado(info), E::Correcte);
        QVERIFY(m_form->isEnabled());
        for (B s : siguientes)
            QVERIFY(f().boton(s).habilitado);
        // Accepting the installation section must also make finishing available, which the loop
        // over the followers does not cover.
        if (info.boton == B::Instalacion)
            QVERIFY(f().finalitzarHabilitado());

        // Reopened, the window knows its section was accepted; cancelling
        // leaves it green with its followers.
        w = abrir(nombre);
        QVERIFY(w);
        // indicador is a pointer to member, so this one line reads the flag that belongs to
        // whichever section the row names.
        QVERIFY(estadoSecciones().*(info.indicador));
        cancelar(w);
        QCOMPARE(estado(info), E::Correcte);
        for (B s : siguientes)
            QVERIFY(f().boton(s).habilitado);
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void defaultsOrProject_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("memoria");
        QTest::addColumn<QString>("defecto");
        // False means that an existing project is expected to show the default as well, and not
        // the value put in memory.
        QTest::addColumn<bool>("guardadoMuestra");
        auto fila = [](const char *n, const char *c, const char *m, const char *d, bool g = true) {
            QTest::newRow(n) << QString::fromLatin1(n) << QString::fromLatin1(c) << QString::fromLatin1(m)
                             << QString::fromLatin1(d) << g;
        };
        fila("frmDatosGenerales", "txtCompanyia", "MEM", "COMPANYIA");
        fila("frmTitular", "txtDireccionEmp", "MEM", "", false); // by its flag only
        fila("frmInstalacion", "txtCodDestino", "MEM", "");
        fila("frmDocumentosPresentados", "chkProyecto", "1", "0");
        fila("frmEmpresaMantenimiento", "txtEmpresa", "MEM", "EMPRESA SL");
        fila("frmObservacionesCertificado", "txtNumPeticion", "MEM", "");
        fila("frmComentariosMemoria", "txtCarEdifici", "MEM", "");
        fila("frmManteniment", "txtNexpedient", "MEM", "MEM"); // always the project's
        fila("frmElec5", "Check1", "1", "0");
        fila("frmZudCgp", "Tipus", "MEM", "");
        fila("frmZudTerra", "txtTipus", "MEM", "");
        fila("frmIcpm", "cboIcpm", "7,5", "");
        fila("frmIgaInstalacion", "cboTipo", "MEM", "");
        fila("frmSpd", "chkSPD", "1", "0");
        fila("frmDiferencialOpcional", "cboIntensidadDifOpc", "40", "");
        fila("frmInterruptor", "cboInterruptor", "25", "");
    }

    void defaultsOrProject()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, control);
        QFETCH(QString, memoria);
        QFETCH(QString, defecto);
        QFETCH(bool, guardadoMuestra);
        // Each row runs twice, first with a new project and then with an existing one. For
        // chkProyecto the window must show "0" and then "1"; for txtDireccionEmp, whose last
        // column is false, it must be empty both times.
        for (const bool nuevo : {true, false}) {
            ScriptedPrompts prompts;
            abrirFormulario(nuevo);
            // Values in memory, the section never accepted.
            if (nombre == QLatin1String("frmElec5")) {
                // Three sections have their value set straight in the project or its header; the
                // others go through guardar() of the matching field. Either way it happens after
                // the form opens and before the window does, so the value is already there when
                // the window chooses what to show.
                proyectoActual().respuestasElec5.TextoElec5(1) = memoria;
            } else if (nombre == QLatin1String("frmSpd")) {
                cab().TextoSpd = QStringLiteral("Tipus 1");
                cab().TipoSPD = 1;
            } else if (nombre == QLatin1String("frmInterruptor")) {
                // The switches shown with no rating, then one in memory.
                cab().InterruptorGeneralAutomatico = 40;
                cab().Numero1 = QStringLiteral("3");
                f().ConfigurarDiferenciales();
                // Stored after the call above, so nothing that call does to the ratings can
                // replace the 25 this row expects.
                proyectoActual().cuadroGeneral.InterruptorDif(0) = 25;
            } else {
                for (const CampoSeccion &c : TablaSecciones::campos(nombre))
                    if (QLatin1String(c.control) == control)
                        c.guardar(cab(), memoria);
            }
            MarcoSeccion *w = abrir(nombre);
            QVERIFY(w);
            // The condition groups as (nuevo || !guardadoMuestra), so memoria is expected only for
            // an existing project whose row has the flag true.
            const QString esperado = nuevo || !guardadoMuestra ? defecto : memoria;
            QCOMPARE(EnlaceCampos::texto(hijo(w, control.toLatin1().constData())), esperado);
            cancelar(w);
            // The form is closed inside the loop because the next pass opens another; the closing
            // is processed first so that the two do not overlap.
            m_form->close();
            procesarCierres();
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const InfoSeccion &v : SeccionesDelMarco::todas())
            QTest::newRow(v.nombre) << QString::fromLatin1(v.nombre);
    }

    void roundTrip()
    {
        QFETCH(QString, nombre);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(nombre);
        QVERIFY(w);
        // Each bound control is in the window, of a kind the binder fills
        // and reads: a check box for a tick, a box holding text otherwise.
        for (const CampoSeccion &c : TablaSecciones::campos(nombre)) {
            QWidget *control = hijo(w, c.control);
            QVERIFY2(control, c.control);
            const bool marca = c.conversion == CampoSeccion::Conversion::Marca;
            // A label passes only for a soloMostrar field: it can show a text, but the user cannot
            // enter one in it.
            const bool caja = qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)
                || qobject_cast<QPlainTextEdit *>(control) || (c.soloMostrar && qobject_cast<QLabel *>(control));
            QVERIFY2(marca ? qobject_cast<QCheckBox *>(control) != nullptr : caja,
                     qPrintable(QLatin1String(c.control) + QLatin1Char(' ') + control->metaObject()->className()));
        }
        // The texts are kept by control name before the window goes away. They serve twice:
        // against the record, read through mostrar(), and against the window when it is opened
        // again.
        const Textos antes = escribir(w);
        aceptar(w);
        QCOMPARE(estado(SeccionesDelMarco::info(nombre)), E::Correcte);
        // Fields that are only shown are left out, because accepting the window is not expected to
        // store their text.
        for (const CampoSeccion &c : TablaSecciones::campos(nombre))
            if (!c.soloMostrar)
                QCOMPARE(c.mostrar(cab()), antes.value(QLatin1String(c.control)));
        w = abrir(nombre);
        QVERIFY(w);
        // The record was checked above, so a difference here points to the filling of the reopened
        // window and not to the saving.
        comparar(antes, mostrado(w), nombre);
        cancelar(w);
    }

    // A text that is no number its field can take, typed (or pasted where
    // the box's key filter drops it) into a number box, is refused by
    // "Acceptar" with the box's message: the window stays open, the section
    // stays as being edited and the field keeps its value.
    void numberBoxRefusesWhatItsFieldCannotTake_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("mensaje");
        const QString instalacion = QStringLiteral("frmInstalacion");
        const QString cgp = QStringLiteral("frmZudCgp");
        const QString terra = QStringLiteral("frmZudTerra");
        QTest::newRow("surface") << instalacion << "txtSuperficie" << "abc" << false
                                 << QStringLiteral("Error en la Superficie en m²");
        QTest::newRow("count") << instalacion << "cboNumero2" << "abc" << false
                               << QStringLiteral("Error en els Diferencials Q.General");
        // All digits, so it does read as a number; the refusal has to come from the range of the
        // field.
        QTest::newRow("count too big") << instalacion << "cboNumero1" << "99999" << false
                                       << QStringLiteral("Error en els Diferencials Q.General");
        QTest::newRow("sub-board count") << instalacion << "cboDifSubCap3" << "abc" << false
                                         << QStringLiteral("Error en els Diferencials Subs/Capç.");
        QTest::newRow("breaking capacity") << instalacion << "cboCapacidadCorte" << "6 kA" << false
                                           << QStringLiteral("Error en la Capacitat de Tall");
        QTest::newRow("base") << cgp << "InBase" << "abc" << false << QStringLiteral("Error en la Intensitat Base");
        QTest::newRow("fuse too big") << cgp << "InCartuix" << "99999" << false
                                      << QStringLiteral("Error en la Intensitat Cartutx");
        QTest::newRow("bonding line") << terra << "TERRA" << "abc" << false
                                      << QString::fromUtf8("Error en la Línia d'Enllaç");
        QTest::newRow("electrodes pasted") << terra << "txtValorElectrodos" << "ab" << true
                                           << QStringLiteral("Error en el Nombre d'Electrodes");
        // A comma is a character the box lets the user type, so this text gets in by keyboard and
        // is still no number as a whole.
        QTest::newRow("measure of commas") << terra << "txtValorMedicion" << ",," << false
                                           << QStringLiteral("Error en el Valor de la Medició");
    }

    void numberBoxRefusesWhatItsFieldCannotTake()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(QString, mensaje);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        // A QPointer turns null if accepting destroys the window. The check after aceptar() then
        // fails in an orderly way instead of touching a dead object.
        QPointer<MarcoSeccion> w = abrir(nombre);
        QVERIFY(w);
        // The whole window is filled first, so that the box under test is the one left with a
        // wrong text and its message is the one that appears.
        escribir(w);
        QWidget *control = hijo(w, caja.toLatin1().constData());
        QVERIFY(control);
        auto *combo = qobject_cast<QComboBox *>(control);
        // A combo box is typed into through its line edit. One that is not editable has none, and
        // the check below stops the test.
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(control);
        QVERIFY(edit);
        if (pegado)
            pegar(control, texto);
        else
            teclear(control, texto);
        // Makes sure the text got in whole. If a key filter had dropped part of it, the rest of
        // the test would be judging some other text.
        QCOMPARE(edit->text(), texto);
        // Value-initialised, so control stays null when no field in the table matches the box, and
        // the check after the loop catches a row with a wrong name.
        CampoSeccion campo{};
        for (const CampoSeccion &c : TablaSecciones::campos(nombre))
            if (caja == QLatin1String(c.control))
                campo = c;
        QVERIFY(campo.control);
        // Taken from the record and not from the box, which already holds the wrong text.
        const QString antes = campo.mostrar(cab());
        // Drops any message raised while the window was being filled, so the list compared below
        // holds only what accepting raised.
        prompts.clear();
        aceptar(w);
        QVERIFY(w && w->isVisible());
        QCOMPARE(prompts.texts(), QStringList{mensaje});
        // back() needs a message to exist, which the comparison just above has established.
        QCOMPARE(prompts.shown().back().title, QStringLiteral("Info"));
        QCOMPARE(prompts.shown().back().icon, PromptIcon::Information);
        QCOMPARE(campo.mostrar(cab()), antes);
        QCOMPARE(estado(SeccionesDelMarco::info(nombre)), E::Modificant);
        cancelar(w);
    }

    // Blanks typed (or pasted where the box's key filter drops them) into a
    // number box whose empty text stores 0 store what the empty box does:
    // "Acceptar" takes them without a word and the field holds 0 after the
    // value accepted before (the length's drop is not computed for them, as
    // for an empty box). The power boxes and the surface, which must not be
    // empty, are tried with the installation window's own cases.
    void blanksStoreWhatTheEmptyBoxStores_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("muestra"); // what the field shows stored
        const auto fila = [](const char *caso, const char *nombre, const char *caja, bool pegado, const char *muestra,
                             const char *texto = "   ") {
            QTest::newRow(caso) << QString::fromLatin1(nombre) << QString::fromLatin1(caja)
                                << QString::fromLatin1(texto) << pegado << QString::fromLatin1(muestra);
        };
        // A stored 0 shows as an empty text in some fields and as "0" in others, so each row gives
        // its own: cboNumero2 expects nothing, InBase expects "0".
        fila("count", "frmInstalacion", "cboNumero2", false, "");
        fila("sub-board count", "frmInstalacion", "cboDifSubCap1", false, "");
        fila("breaking capacity", "frmInstalacion", "cboCapacidadCorte", false, "0");
        fila("base", "frmZudCgp", "InBase", false, "0");
        fila("fuse", "frmZudCgp", "InCartuix", false, "0");
        fila("bonding line", "frmZudTerra", "TERRA", false, "");
        fila("electrodes pasted", "frmZudTerra", "txtValorElectrodos", true, "", "  ");
        fila("measure pasted", "frmZudTerra", "txtValorMedicion", true, "");
        fila("length pasted", "frmIgaInstalacion", "txtLong", true, "0");
        fila("burial depth pasted", "frmIgaInstalacion", "txtConductoEnterrado", true, "0");
        fila("contracted power", "frmManteniment", "txtContractada", false, "0");
    }

    void blanksStoreWhatTheEmptyBoxStores()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(QString, muestra);
        ScriptedPrompts prompts;
        abrirFormulario(true);
        const InfoSeccion &info = SeccionesDelMarco::info(nombre);
        CampoSeccion campo{};
        for (const CampoSeccion &c : TablaSecciones::campos(nombre))
            if (caja == QLatin1String(c.control))
                campo = c;
        QVERIFY(campo.control);
        // A value accepted first, so that the 0 the blanks store shows.
        QPointer<MarcoSeccion> w = abrir(nombre);
        QVERIFY(w);
        escribir(w);
        aceptar(w);
        // An accepted window is destroyed, which empties the pointer; a refused one would still be
        // there.
        QVERIFY(!w);
        // If the field already showed the expected text, the last comparison would pass even when
        // the blanks stored nothing. For InBase, the value accepted here must show as something
        // other than "0".
        QVERIFY(campo.mostrar(cab()) != muestra);

        w = abrir(nombre);
        QVERIFY(w);
        QWidget *control = hijo(w, caja.toLatin1().constData());
        QVERIFY(control);
        prompts.clear();
        if (pegado)
            pegar(control, texto);
        else
            teclear(control, texto);
        // The blanks must still be in the box as entered. Had they been dropped, the test would be
        // trying the empty box instead.
        QCOMPARE(EnlaceCampos::texto(control), texto);
        aceptar(w);
        QCOMPARE(prompts.texts(), QStringList{});
        QVERIFY(!w);
        QCOMPARE(estado(info), E::Correcte);
        QCOMPARE(campo.mostrar(cab()), muestra);
    }

    // Qt Test finds the rows of a test by its name plus _data, so sharing the rows of roundTrip
    // takes this forwarding function.
    void everyNumberBoxHasItsMessage_data() { roundTrip_data(); }

    // Every bound box whose text is read as a number and that a user can
    // type or paste into says what is wrong when its text is none.
    void everyNumberBoxHasItsMessage()
    {
        QFETCH(QString, nombre);
        using Cv = CampoSeccion::Conversion;
        ScriptedPrompts prompts;
        abrirFormulario(true);
        MarcoSeccion *w = abrir(nombre);
        QVERIFY(w);
        for (const CampoSeccion &c : TablaSecciones::campos(nombre)) {
            // These are the conversions treated as reading a number. A new numeric one has to be
            // added here too, or its boxes pass without being checked.
            const bool numero = c.conversion == Cv::Entero || c.conversion == Cv::EnteroVacioCero
                || c.conversion == Cv::EnteroBlanco || c.conversion == Cv::Decimal || c.conversion == Cv::DecimalVacioCero
                || c.conversion == Cv::DecimalBlanco || c.conversion == Cv::TextoEntero;
            QWidget *control = hijo(w, c.control);
            auto *combo = qobject_cast<QComboBox *>(control);
            const QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(control);
            // A combo box that is not editable has no line edit, and a read-only box takes no
            // typing or pasting, so neither needs a message.
            if (numero && !c.soloMostrar && edit && !edit->isReadOnly())
                QVERIFY2(c.noNumero, c.control);
        }
        cancelar(w);
    }
};

QTEST_MAIN(TestVentanasSeccion)
#include "tst_ventanasseccion.moc"
