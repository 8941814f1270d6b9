/*
 * Turns a JSON report template into a DefinicioInforme, or throws a KarvoError that says what is
 * wrong and where. LlegirPlantilla makes a Lector for one file and calls llegir, which reads the
 * page settings and then walks each page's elements. The walk is recursive: elements expands
 * inclusions and hands each remaining object to element, which comes back to elements for the
 * contents of bands and repetitions. The current page, the base font and whether a drawing is
 * being read are kept as members, so the page settings must be read before the elements. Unknown
 * keys are errors at each level, so a misspelt option is reported instead of being replaced by its
 * default.
 */
#include "documents/LectorPlantilla.h"

#include "documents/FormatoInforme.h"
#include "platform/KarvoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace {

// Reader for a single template. Its members change as the walk advances and an error leaves them
// as they were at that point, so an instance is used for one llegir and then dropped.
class Lector
{
public:
    // The folder is made absolute here, so inclusions and pictures are found beside the template
    // even when it was given by a relative path.
    explicit Lector(const QString &ruta) : m_ruta(ruta), m_carpeta(QFileInfo(ruta).absolutePath()) {}

    // Returns a complete definition or throws; a partly read one never reaches the caller.
    DefinicioInforme llegir()
    {
        const QJsonObject arrel = document(m_ruta);
        revisarClaus(arrel, {"titol", "pagina", "orientacio", "lletra", "mida", "pagines"}, QStringLiteral("la plantilla"));
        DefinicioInforme d;
        d.ruta = m_ruta;
        d.titol = arrel.value(QLatin1String("titol")).toString();
        // An absent size means A4 and an absent orientation means vertical, but a name that is
        // present and not known is an error.
        const QString pagina = arrel.value(QLatin1String("pagina")).toString(QStringLiteral("A4"));
        if (pagina == QLatin1String("A4"))
            d.mida = QPageSize::A4;
        else if (pagina == QLatin1String("A3"))
            d.mida = QPageSize::A3;
        else
            falla(QStringLiteral("mida de pàgina desconeguda \"%1\"").arg(pagina));
        const QString orientacio = arrel.value(QLatin1String("orientacio")).toString(QStringLiteral("vertical"));
        if (orientacio == QLatin1String("vertical"))
            d.orientacio = QPageLayout::Portrait;
        else if (orientacio == QLatin1String("horitzontal"))
            d.orientacio = QPageLayout::Landscape;
        else
            falla(QStringLiteral("orientació desconeguda \"%1\"").arg(orientacio));
        d.lletra = arrel.value(QLatin1String("lletra")).toString(d.lletra);
        d.midaLletra = nombre(arrel, "mida", d.midaLletra);
        // Copied before the pages are read: texts without a height and diagrams without a size of
        // their own take their measure from the template's base font.
        m_midaLletra = d.midaLletra;
        m_lletra = d.lletra;
        const QJsonValue pagines = arrel.value(QLatin1String("pagines"));
        // A template without a single page is refused here, so a returned definition has at least
        // one.
        if (!pagines.isArray() || pagines.toArray().isEmpty())
            falla(QStringLiteral("\"pagines\" ha de ser una llista de pàgines"));
        int n = 0;
        for (const QJsonValue &v : pagines.toArray()) {
            ++n;
            // From here on falla adds the page to its message; errors found earlier carry no
            // place, as m_lloc is still empty.
            m_lloc = QStringLiteral("pàgina %1").arg(n);
            if (!v.isObject())
                falla(QStringLiteral("una pàgina ha de ser un objecte"));
            revisarClaus(v.toObject(), {"elements"}, m_lloc);
            PaginaInforme p;
            p.elements = elements(v.toObject().value(QLatin1String("elements")), m_carpeta, 0);
            // Records where the page's band or diagram is in the list. Included elements are
            // already merged in, so one that came from another file counts too. The two exclude
            // each other: a page with one band and one diagram fails just as one with two bands
            // does.
            for (int i = 0; i < p.elements.size(); ++i) {
                const auto t = p.elements[i].tipus;
                if (t == ElementInforme::Tipus::Banda) {
                    if (p.banda >= 0 || p.esquema >= 0)
                        falla(QStringLiteral("una pàgina té com a molt una banda o un esquema"));
                    p.banda = i;
                } else if (t == ElementInforme::Tipus::Esquema) {
                    if (p.banda >= 0 || p.esquema >= 0)
                        falla(QStringLiteral("una pàgina té com a molt una banda o un esquema"));
                    p.esquema = i;
                }
            }
            d.pagines.append(p);
        }
        return d;
    }

private:
    // Throws in every case, and [[noreturn]] lets the callers go on as if the condition they
    // tested held. The path named is the main template's even when the wrong element came from an
    // included file.
    [[noreturn]] void falla(const QString &que) const
    {
        QString t = QStringLiteral("La plantilla %1 no és correcta").arg(QDir::toNativeSeparators(m_ruta));
        if (!m_lloc.isEmpty())
            t += QStringLiteral(" (%1)").arg(m_lloc);
        throw KarvoError(75, t + QStringLiteral(": ") + que);
    }

    // Reads a whole file as one JSON object, for the template and for each inclusion. A missing
    // file gives error 53 and every other failure 75, so a caller can tell them apart. The
    // messages name the file being read, not the main template.
    QJsonObject document(const QString &ruta) const
    {
        QFile f(ruta);
        if (!f.exists())
            throw KarvoError(53, QStringLiteral("No es troba la plantilla ") + QDir::toNativeSeparators(ruta));
        if (!f.open(QIODevice::ReadOnly))
            throw KarvoError(75, QStringLiteral("No es pot llegir la plantilla ") + QDir::toNativeSeparators(ruta));
        const QByteArray bytes = f.readAll();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError) {
            const int linia = int(bytes.left(error.offset).count('\n')) + 1;
            throw KarvoError(75, QStringLiteral("La plantilla %1 no és correcta (línia %2): %3")
                                     .arg(QDir::toNativeSeparators(ruta))
                                     .arg(linia)
                                     .arg(error.errorString()));
        }
        if (!doc.isObject())
            throw KarvoError(75, QStringLiteral("La plantilla %1 no és correcta: no és un objecte JSON")
                                     .arg(QDir::toNativeSeparators(ruta)));
        return doc.object();
    }

    // Refuses keys outside the list. It does not ask for the listed ones to be there nor look at
    // their types; that is left to the code that reads each value.
    void revisarClaus(const QJsonObject &o, std::initializer_list<const char *> permeses, const QString &on) const
    {
        QSet<QString> s;
        for (const char *k : permeses)
            s.insert(QLatin1String(k));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!s.contains(it.key()))
                falla(QStringLiteral("clau desconeguda \"%1\" a %2").arg(it.key(), on));
    }

    // Only an absent key gives the default. A null or a number written as a string is present with
    // another type, so it is an error.
    double nombre(const QJsonObject &o, const char *clau, double perDefecte) const
    {
        const QJsonValue v = o.value(QLatin1String(clau));
        if (v.isUndefined())
            return perDefecte;
        if (!v.isDouble())
            falla(QStringLiteral("\"%1\" ha de ser un nombre").arg(QLatin1String(clau)));
        return v.toDouble();
    }

    // An absent key counts as false. An option that is on by default has to test for the key
    // first, as opcionsEsquema does with "etiquetes".
    bool logic(const QJsonObject &o, const char *clau) const
    {
        const QJsonValue v = o.value(QLatin1String(clau));
        if (v.isUndefined())
            return false;
        if (!v.isBool())
            falla(QStringLiteral("\"%1\" ha de ser true o false").arg(QLatin1String(clau)));
        return v.toBool();
    }

    // The list must have exactly `quants` numbers, so callers can index the result without
    // checking its size. Signs and ranges are not looked at here.
    QList<double> nombres(const QJsonValue &v, const char *clau, int quants) const
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != quants)
            falla(QStringLiteral("\"%1\" ha de ser una llista de %2 nombres").arg(QLatin1String(clau)).arg(quants));
        QList<double> out;
        for (const QJsonValue &x : a) {
            if (!x.isDouble())
                falla(QStringLiteral("\"%1\" ha de ser una llista de %2 nombres").arg(QLatin1String(clau)).arg(quants));
            out.append(x.toDouble());
        }
        return out;
    }

    // Each absent coordinate is 0. The position may be negative, the width and height may not.
    QRectF rectangle(const QJsonObject &o) const
    {
        const double x = nombre(o, "x", 0), y = nombre(o, "y", 0);
        const double w = nombre(o, "w", 0), h = nombre(o, "h", 0);
        if (w < 0 || h < 0)
            falla(QStringLiteral("amplada o alçada negativa"));
        return QRectF(x, y, w, h);
    }

    // The default may be an invalid QColor, which is how "fons" stands for no background; a colour
    // that is written must be valid.
    QColor colorDe(const QJsonObject &o, const char *clau, const QColor &perDefecte) const
    {
        const QJsonValue v = o.value(QLatin1String(clau));
        if (v.isUndefined())
            return perDefecte;
        const QColor c = QColor::fromString(v.toString());
        if (!v.isString() || !c.isValid())
            falla(QStringLiteral("color no vàlid a \"%1\"").arg(QLatin1String(clau)));
        return c;
    }

    // Reads every style key for any type of element. Which of them a type accepts is decided by
    // its revisarClaus list in element, so a new style key must be added both here and to those
    // lists.
    void estil(const QJsonObject &o, ElementInforme &e) const
    {
        e.si = o.value(QLatin1String("si")).toString();
        // 0 stands for the template's base size; see the text height in element.
        e.mida = nombre(o, "mida", 0);
        e.negreta = logic(o, "negreta");
        e.cursiva = logic(o, "cursiva");
        e.ajusta = logic(o, "ajusta");
        e.puntejada = logic(o, "puntejada");
        e.gruix = nombre(o, "gruix", 0.5);
        e.color = colorDe(o, "color", Qt::black);
        e.fons = colorDe(o, "fons", QColor());
        const int gir = int(nombre(o, "gir", 0));
        if (gir != 0 && gir != 90 && gir != -90)
            falla(QStringLiteral("\"gir\" ha de ser 0, 90 o -90"));
        e.gir = gir;
        // Left and vertically centred unless told otherwise. Justified text needs "ajusta", so
        // that flag must be read before this point.
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignVCenter;
        const QString a = o.value(QLatin1String("alinea")).toString(QStringLiteral("esquerra"));
        if (a == QLatin1String("centre"))
            h = Qt::AlignHCenter;
        else if (a == QLatin1String("dreta"))
            h = Qt::AlignRight;
        else if (a == QLatin1String("justifica") && e.ajusta)
            h = Qt::AlignJustify;
        else if (a == QLatin1String("justifica"))
            falla(QStringLiteral("\"alinea\": \"justifica\" només en un text de diverses línies (\"ajusta\")"));
        else if (a != QLatin1String("esquerra"))
            falla(QStringLiteral("\"alinea\" desconegut \"%1\"").arg(a));
        const QString va = o.value(QLatin1String("vertical")).toString(QStringLiteral("mig"));
        if (va == QLatin1String("dalt"))
            v = Qt::AlignTop;
        else if (va == QLatin1String("baix"))
            v = Qt::AlignBottom;
        else if (va != QLatin1String("mig"))
            falla(QStringLiteral("\"vertical\" desconegut \"%1\"").arg(va));
        e.alinea = h | v;
    }

    // Reads the options of a diagram. What the template leaves out keeps the default of
    // EsquemaUnifilar::Opcions, except the font and its size, which come from the template.
    EsquemaUnifilar::Opcions opcionsEsquema(const QJsonObject &o) const
    {
        EsquemaUnifilar::Opcions op;
        const QString escomesa = o.value(QLatin1String("escomesa")).toString(QStringLiteral("principal"));
        if (escomesa == QLatin1String("subquadre"))
            op.escomesa = EsquemaUnifilar::Escomesa::Subquadre;
        else if (escomesa != QLatin1String("principal"))
            falla(QStringLiteral("\"escomesa\" desconeguda \"%1\"").arg(escomesa));
        const QString sub = o.value(QLatin1String("subquadres")).toString(QStringLiteral("no"));
        if (sub == QLatin1String("despres"))
            op.subquadres = EsquemaUnifilar::Subquadres::Despres;
        else if (sub == QLatin1String("abans"))
            op.subquadres = EsquemaUnifilar::Subquadres::Abans;
        else if (sub != QLatin1String("no"))
            falla(QStringLiteral("\"subquadres\" desconegut \"%1\"").arg(sub));
        op.difCapcalera = logic(o, "difCapcalera");
        op.directe = logic(o, "directe");
        // Labels are on unless the template says false: an absent key gives true, and a present
        // one goes through logic and must be a boolean.
        op.etiquetes = !o.contains(QLatin1String("etiquetes")) || logic(o, "etiquetes");
        op.mida = nombre(o, "mida", m_midaLletra);
        op.lletra = m_lletra;
        // Without "camps" the object is empty and every field name below keeps its default, so a
        // template needs to name only the fields that differ.
        const QJsonObject camps = o.value(QLatin1String("camps")).toObject();
        revisarClaus(camps,
                     {"senseDif", "classe", "disjuntor", "interruptor", "descripcio", "seccioAlimentacio",
                      "tipusAlimentacio", "longitudAlimentacio"},
                     QStringLiteral("\"camps\""));
        op.campSenseDif = camps.value(QLatin1String("senseDif")).toString(op.campSenseDif);
        op.campClasse = camps.value(QLatin1String("classe")).toString(op.campClasse);
        op.campDisjuntor = camps.value(QLatin1String("disjuntor")).toString(op.campDisjuntor);
        op.campInterruptor = camps.value(QLatin1String("interruptor")).toString(op.campInterruptor);
        op.campDescripcio = camps.value(QLatin1String("descripcio")).toString(op.campDescripcio);
        op.campSeccioAlimentacio = camps.value(QLatin1String("seccioAlimentacio")).toString(op.campSeccioAlimentacio);
        op.campTipusAlimentacio = camps.value(QLatin1String("tipusAlimentacio")).toString(op.campTipusAlimentacio);
        op.campLongitudAlimentacio =
            camps.value(QLatin1String("longitudAlimentacio")).toString(op.campLongitudAlimentacio);
        return op;
    }

    // The format checker returns an empty string for a good text and otherwise the reason, which
    // becomes the error message.
    void revisarText(const QString &t) const
    {
        const QString f = FormatoInforme::revisar(t);
        if (!f.isEmpty())
            falla(f);
    }

    // Reads a list in order, putting the elements of an included file in the place of its "inclou"
    // entry. `nivell` is 0 for a page's own list, -1 for the direct contents of a band, and grows
    // by one with each inclusion.
    QList<ElementInforme> elements(const QJsonValue &v, const QString &carpeta, int nivell)
    {
        if (!v.isArray())
            falla(QStringLiteral("\"elements\" ha de ser una llista"));
        QList<ElementInforme> out;
        for (const QJsonValue &x : v.toArray()) {
            if (!x.isObject())
                falla(QStringLiteral("un element ha de ser un objecte"));
            const QJsonObject o = x.toObject();
            if (o.contains(QLatin1String("inclou"))) {
                // An inclusion takes no other key, so it cannot be moved or given a condition; the
                // included elements keep their own coordinates.
                revisarClaus(o, {"inclou"}, QStringLiteral("\"inclou\""));
                // Bounds nested inclusions: starting from a page's list, levels 0 to 4 may include
                // and an inclusion at level 5 is refused.
                if (nivell > 4)
                    falla(QStringLiteral("massa inclusions niades"));
                const QString nom = o.value(QLatin1String("inclou")).toString();
                // Only a bare file name is taken, so nested inclusions are looked up in the
                // template's folder too, and `carpeta` stays the same all the way down.
                if (nom.isEmpty() || nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\')))
                    falla(QStringLiteral("\"inclou\" ha de nomenar un fitxer de la mateixa carpeta"));
                const QString ruta = QDir(carpeta).filePath(nom);
                // Tested before document does it, so that the message names the page where the
                // inclusion is.
                if (!QFile::exists(ruta))
                    falla(QStringLiteral("no es troba el fitxer inclòs \"%1\"").arg(nom));
                const QJsonObject inclos = document(ruta);
                revisarClaus(inclos, {"elements"}, nom);
                out += elements(inclos.value(QLatin1String("elements")), carpeta, nivell + 1);
                continue;
            }
            out.append(element(o, carpeta, nivell));
        }
        return out;
    }

    // The type of an element is the one key among the seven that it carries; an object with both
    // "text" and "linia", or with none of them, is refused.
    ElementInforme element(const QJsonObject &o, const QString &carpeta, int nivell)
    {
        // The order must match the ElementInforme::Tipus enumeration, because the index found is
        // cast to it below. A new type goes at the same position in both, and the loop bound grows
        // with it.
        static const char *const tipus[] = {"text", "linia", "caixa", "imatge", "banda", "esquema", "repeteix"};
        int quin = -1;
        for (int i = 0; i < 7; ++i) {
            if (o.contains(QLatin1String(tipus[i]))) {
                if (quin >= 0)
                    falla(QStringLiteral("un element té un sol tipus"));
                quin = i;
            }
        }
        if (quin < 0)
            falla(QStringLiteral("element sense tipus (text, linia, caixa, imatge, banda, esquema o repeteix)"));
        ElementInforme e;
        e.tipus = ElementInforme::Tipus(quin);
        switch (e.tipus) {
        case ElementInforme::Tipus::Text:
            revisarClaus(o, {"text", "x", "y", "w", "h", "si", "mida", "negreta", "cursiva", "ajusta", "alinea",
                             "vertical", "gir", "color"},
                         QStringLiteral("un text"));
            estil(o, e);
            e.text = o.value(QLatin1String("text")).toString();
            revisarText(e.text);
            e.rect = rectangle(o);
            // A text without a height gets one line, 1.4 times its font size: 14 for size 10.
            // Without a size of its own it uses the base size.
            if (e.rect.height() == 0)
                e.rect.setHeight((e.mida > 0 ? e.mida : m_midaLletra) * 1.4);
            break;
        case ElementInforme::Tipus::Linia: {
            // Inside a drawing a line takes "amplada" and no condition; elsewhere it is the other
            // way round. Boxes follow the same rule.
            if (m_dibuix)
                revisarClaus(o, {"linia", "gruix", "puntejada", "color", "amplada"}, QStringLiteral("un dibuix"));
            else
                revisarClaus(o, {"linia", "gruix", "puntejada", "color", "si"}, QStringLiteral("una línia"));
            estil(o, e);
            e.amplada = nombre(o, "amplada", 0);
            const QList<double> n = nombres(o.value(QLatin1String("linia")), "linia", 4);
            e.linia = QLineF(n[0], n[1], n[2], n[3]);
            break;
        }
        case ElementInforme::Tipus::Caixa: {
            if (m_dibuix)
                revisarClaus(o, {"caixa", "gruix", "puntejada", "color", "fons", "amplada"},
                             QStringLiteral("un dibuix"));
            else
                revisarClaus(o, {"caixa", "gruix", "puntejada", "color", "fons", "si"}, QStringLiteral("una caixa"));
            estil(o, e);
            e.amplada = nombre(o, "amplada", 0);
            const QList<double> n = nombres(o.value(QLatin1String("caixa")), "caixa", 4);
            e.rect = QRectF(n[0], n[1], n[2], n[3]);
            break;
        }
        case ElementInforme::Tipus::Imatge: {
            revisarClaus(o, {"imatge", "x", "y", "w", "h", "si"}, QStringLiteral("una imatge"));
            estil(o, e);
            e.rect = rectangle(o);
            const QString nom = o.value(QLatin1String("imatge")).toString();
            if (nom.isEmpty() || nom.contains(QLatin1Char('/')) || nom.contains(QLatin1Char('\\')))
                falla(QStringLiteral("\"imatge\" ha de nomenar un fitxer de la mateixa carpeta"));
            // The picture is loaded now, so a missing or unreadable file stops the reading of the
            // template instead of showing up when the report is drawn.
            e.imatge = QImage(QDir(carpeta).filePath(nom));
            if (e.imatge.isNull())
                falla(QStringLiteral("no es pot llegir la imatge \"%1\"").arg(nom));
            break;
        }
        case ElementInforme::Tipus::Banda: {
            // Catches a band written directly inside another. One brought in by an inclusion is
            // read at level 0 and passes here; the check on the children below refuses it.
            if (nivell < 0)
                falla(QStringLiteral("una banda no pot anar dins d'una altra"));
            revisarClaus(o, {"banda"}, QStringLiteral("una banda"));
            const QJsonObject b = o.value(QLatin1String("banda")).toObject();
            revisarClaus(b, {"y", "alcada", "fins", "omple", "elements"}, QStringLiteral("una banda"));
            // Only the top of the band is kept in the rectangle; the row height and the lower
            // limit have their own fields.
            e.rect = QRectF(0, nombre(b, "y", 0), 0, 0);
            e.alcada = nombre(b, "alcada", 0);
            e.fins = nombre(b, "fins", 0);
            e.omple = logic(b, "omple");
            // Must come before the row count below, which divides by this height.
            if (e.alcada <= 0)
                falla(QStringLiteral("\"alcada\" d'una banda ha de ser més gran que 0"));
            // With "y" 100, "alcada" 20 and "fins" 300 the band holds 10 rows. With "fins" 110
            // there is no room for one and it fails here; with 310 it would be 10.5 rows, which
            // the next check refuses.
            if (e.fins - e.rect.top() < e.alcada)
                falla(QStringLiteral("una banda ha de tenir lloc per a una fila com a mínim (\"fins\")"));
            // A row is drawn whole: the band ends where its last row does.
            if (const double files = (e.fins - e.rect.top()) / e.alcada; std::abs(files - std::round(files)) > 1e-6)
                falla(QStringLiteral("una banda ha de tenir un nombre enter de files fins a \"fins\""));
            e.fills = elements(b.value(QLatin1String("elements")), carpeta, -1);
            // Run once the children are read and inclusions are expanded, so it sees the band's
            // final contents wherever they were written.
            for (const ElementInforme &f : e.fills)
                if (f.tipus == ElementInforme::Tipus::Banda || f.tipus == ElementInforme::Tipus::Esquema)
                    falla(QStringLiteral("una banda no pot contenir bandes ni esquemes"));
                else if (f.tipus == ElementInforme::Tipus::Repeteix)
                    falla(QStringLiteral("una banda no pot contenir repeticions"));
            break;
        }
        case ElementInforme::Tipus::Esquema: {
            revisarClaus(o, {"esquema", "escomesa", "difCapcalera", "subquadres", "directe", "etiquetes", "mida",
                             "camps"},
                         QStringLiteral("un esquema"));
            const QList<double> n = nombres(o.value(QLatin1String("esquema")), "esquema", 4);
            e.rect = QRectF(n[0], n[1], n[2], n[3]);
            e.esquema = opcionsEsquema(o);
            break;
        }
        case ElementInforme::Tipus::Repeteix:
            // Refused before repeticio is called: the inner drawing would clear m_dibuix on its
            // way out, and the rest of the outer one would be read by the page rules.
            if (m_dibuix)
                falla(QStringLiteral("un dibuix només té línies i caixes"));
            repeticio(o, e, carpeta, nivell);
            break;
        }
        // Done after the switch so that one check serves all types; those whose key list has no
        // "si" arrive with it empty.
        if (!e.si.isEmpty())
            revisarText(e.si);
        return e;
    }

    // Fills a repetition: its box, the field that gives the count, the drawing to repeat and, if
    // there is one, the "resum" with a second drawing of its own.
    void repeticio(const QJsonObject &o, ElementInforme &e, const QString &carpeta, int nivell)
    {
        revisarClaus(o, {"repeteix", "nombre", "mida", "elements", "separacio", "maxima", "minima", "resum"},
                     QStringLiteral("una repetició"));
        const QList<double> n = nombres(o.value(QLatin1String("repeteix")), "repeteix", 4);
        e.rect = QRectF(n[0], n[1], n[2], n[3]);
        auto r = std::make_shared<ElementInforme::Repeticio>();
        // Here "nombre" is the name of a field and not a number. It is trimmed and then checked as
        // a text between braces, so it follows the same rules as a field inside a text.
        r->nombre = o.value(QLatin1String("nombre")).toString().trimmed();
        if (r->nombre.isEmpty())
            falla(QStringLiteral("una repetició ha de nomenar el camp del seu \"nombre\""));
        revisarText(QLatin1Char('{') + r->nombre + QLatin1Char('}'));
        r->mida = midaDibuix(o);
        r->separacio = nombre(o, "separacio", 0);
        // The greatest width defaults to the drawing's own.
        r->maxima = nombre(o, "maxima", r->mida.width());
        // An absent "minima" reads as 0, which is refused below, so every repetition has to state
        // it.
        r->minima = nombre(o, "minima", 0);
        // The narrowest width bounds how many drawings a box can hold.
        if (r->separacio < 0 || r->maxima <= 0 || r->minima <= 0)
            falla(QStringLiteral("\"separacio\", \"maxima\" o \"minima\" no vàlides"));
        e.fills = dibuix(o.value(QLatin1String("elements")), carpeta, nivell);
        // Optional; without it "primers", "espai" and the second drawing keep the initial values
        // of Repeticio.
        const QJsonValue resum = o.value(QLatin1String("resum"));
        if (!resum.isUndefined()) {
            if (!resum.isObject())
                falla(QStringLiteral("\"resum\" ha de ser un objecte"));
            const QJsonObject ro = resum.toObject();
            revisarClaus(ro, {"primers", "espai", "mida", "elements"}, QStringLiteral("\"resum\""));
            r->primers = int(nombre(ro, "primers", 0));
            r->espai = nombre(ro, "espai", 0);
            if (r->primers < 0 || r->espai < 0)
                falla(QStringLiteral("\"primers\" o \"espai\" no vàlids"));
            r->midaPunts = midaDibuix(ro);
            r->punts = dibuix(ro.value(QLatin1String("elements")), carpeta, nivell);
        }
        e.repeticio = r;
    }

    // For a drawing "mida" is a width and height pair, both required and above 0, unlike the
    // single font size of a text.
    QSizeF midaDibuix(const QJsonObject &o) const
    {
        const QList<double> m = nombres(o.value(QLatin1String("mida")), "mida", 2);
        if (m[0] <= 0 || m[1] <= 0)
            falla(QStringLiteral("la \"mida\" d'un dibuix ha de ser més gran que 0"));
        return QSizeF(m[0], m[1]);
    }

    // Reads the elements of a drawing with m_dibuix set, which changes the keys accepted for lines
    // and boxes, also in included files. If the reading fails the flag stays set, which does no
    // harm because the Lector is not used again.
    QList<ElementInforme> dibuix(const QJsonValue &v, const QString &carpeta, int nivell)
    {
        m_dibuix = true;
        QList<ElementInforme> out = elements(v, carpeta, nivell);
        m_dibuix = false;
        // Texts, pictures, bands and diagrams are read by element without regard to m_dibuix, so
        // this is where they are kept out of a drawing.
        for (const ElementInforme &f : out)
            if (f.tipus != ElementInforme::Tipus::Linia && f.tipus != ElementInforme::Tipus::Caixa)
                falla(QStringLiteral("un dibuix només té línies i caixes"));
        return out;
    }

    QString m_ruta;
    QString m_carpeta;
    // True only while dibuix reads its elements.
    bool m_dibuix = false;
    // Page being read, for the messages; empty until the first one.
    QString m_lloc;
    QString m_lletra;
    // Replaced by the template's base size in llegir before any element is read.
    double m_midaLletra = 8;
};

} // namespace

// Each call reads the file again with a fresh Lector, so nothing carries over between templates.
// Errors leave as KarvoError for the caller to handle.
DefinicioInforme LlegirPlantilla(const QString &ruta)
{
    return Lector(ruta).llegir();
}
