/*
 * Turns template text into finished text by reading values from one row of a recordset, and
 * decides from the same row whether a condition holds. expandir splits each placeholder into a
 * name and a format, valor fetches the field, product or first filled alternative, and formatar
 * makes it text; condicio shares valor and the number reading in esNumero. Nothing is kept between
 * calls: the row, the numbering and the page counts all come in through the Context. Bad
 * placeholders do not stop expandir, which writes something for them anyway, so revisar is the
 * strict check and has to follow the same brace rules.
 */
#include "documents/FormatoInforme.h"

#include "platform/Conversions.h"
#include "platform/RecordSet.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace FormatoInforme {

namespace {

// Tells whether a value is a number and leaves it in `out`, which means something only when the
// result is true. A Bool counts as a number, so true reads as 1 and false as 0.
bool esNumero(const QVariant &v, double &out)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        out = v.toDouble();
        return true;
    default:
        break;
    }
    // The user's notation is tried first and the stored one with a point second, so the second
    // reading only sees texts that isNumeric refused.
    const QString t = v.toString().trimmed();
    if (!Conversions::isNumeric(t)) {
        bool ok = false;
        out = t.toDouble(&ok); // numbers stored as text with a point
        return ok && !t.isEmpty();
    }
    out = Conversions::textToNumber(t);
    return true;
}

QString especial(const QString &nom, const Context &c)
{
    if (nom == QLatin1String("#"))
        return QString::number(c.numero);
    if (nom == QLatin1String("pagina"))
        return QString::number(c.pagina);
    if (nom == QLatin1String("pagines"))
        return QString::number(c.pagines);
    if (nom == QLatin1String("avui"))
        return Conversions::dateToText(QDate::currentDate());
    return QString();
}

// Must list the same names as especial: a name missing here would be looked up as a field of the
// recordset, and one missing there would give no text.
bool esEspecial(const QString &nom)
{
    return nom == QLatin1String("#") || nom == QLatin1String("pagina") || nom == QLatin1String("pagines")
        || nom == QLatin1String("avui");
}

// Read by revisar, through formatConegut, and not by formatar. A new format needs a branch in
// formatar and an entry here, or well-formed templates that use it are reported as faulty.
const QStringList &formats()
{
    static const QStringList f{QStringLiteral("data"), QStringLiteral("x"),    QStringLiteral("sino"),
                               QStringLiteral("+1"),   QStringLiteral("cable"), QStringLiteral("rere"),
                               QStringLiteral("maj"),  QStringLiteral("opcio"), QStringLiteral("ip"),
                               QStringLiteral("Mohm"), QStringLiteral("kohm")};
    return f;
}

// "car1" to "car9": the character at that place.
int posicioCaracter(const QString &f)
{
    if (f.size() == 4 && f.startsWith(QLatin1String("car")) && f.at(3).isDigit() && f.at(3) != QLatin1Char('0'))
        return f.at(3).digitValue();
    return 0;
}

// The empty format is accepted, so "{Camp:}" passes and formats like "{Camp}".
bool formatConegut(const QString &f)
{
    if (f.isEmpty() || formats().contains(f) || posicioCaracter(f) > 0)
        return true;
    return f.size() == 1 && f.at(0).isDigit();
}

// An insulation resistance in ohms as the derivation line window stores it,
// with a thousands point ("500.000"); false when it holds no value.
bool ohms(const QVariant &v, double &out)
{
    if (v.typeId() != QMetaType::QString)
        return esNumero(v, out) && out != 0;
    // The point parts thousands here, unlike in esNumero: "500.000" becomes "500000", that is
    // 500000 ohms, where a decimal reading would give 500.
    QString t = v.toString().trimmed();
    t.remove(QLatin1Char('.'));
    return Conversions::isNumeric(t) && (out = Conversions::textToNumber(t)) != 0;
}

// Up to three decimals, without the trailing zeros, with the decimal comma.
QString senseZeros(double n)
{
    // Writing exactly three decimals guarantees a point, and the point is what stops the loop:
    // "500.000" is cut to "500." and then "500", never to "5". In the same way "0.500" ends as
    // "0,5".
    QString t = QString::number(Conversions::roundHalfEven(n, 3), 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Zero counts as empty, also as a text or as a false Bool; this is what makes valor go on to the
// next alternative.
bool buit(const QVariant &v)
{
    double n = 0;
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty() || (esNumero(v, n) && n == 0);
}

QVariant valorSimple(const Context &c, const QString &camp)
{
    if (!c.datos || c.fila < 0 || c.fila >= c.datos->count())
        return QVariant();
    const int i = c.datos->indexOf(camp.trimmed());
    if (i < 0)
        return QVariant();
    return c.datos->value(c.fila, i);
}

// "A*B": the product of the fields, a Null one counting as 0; Null when a
// field is missing or holds no number.
QVariant producte(const Context &c, const QString &camps)
{
    // Checked before the loop because valorSimple also gives Null for a row that does not exist,
    // and the loop would turn that Null into a factor of 0.
    if (!c.datos || c.fila < 0 || c.fila >= c.datos->count())
        return QVariant();
    double p = 1;
    for (const QString &camp : camps.split(QLatin1Char('*'))) {
        if (c.datos->indexOf(camp.trimmed()) < 0)
            return QVariant();
        const QVariant v = valorSimple(c, camp);
        double n = 0;
        if (v.isNull() || !v.isValid())
            n = 0;
        else if (!esNumero(v, n))
            return QVariant();
        p *= n;
    }
    return p;
}

} // namespace

QVariant valor(const Context &c, const QString &camp)
{
    if (!camp.contains(QLatin1Char('|')) && !camp.contains(QLatin1Char('*')))
        return valorSimple(c, camp);
    // "|" is split before "*", so "A*B|C" means the product of A and B, or else C. If A is Null
    // the product is 0, which buit takes as empty, and C is used.
    const QStringList alternatives = camp.split(QLatin1Char('|'));
    QVariant v;
    for (const QString &a : alternatives) {
        v = a.contains(QLatin1Char('*')) ? producte(c, a) : valorSimple(c, a);
        if (!buit(v))
            return v;
    }
    // A single product is returned even when it is 0, so "{A*B:2}" can print "0,00". With
    // alternatives that are all empty the result is Null, and "{A|B:2}" prints nothing.
    return alternatives.size() > 1 ? QVariant() : v;
}

bool esCert(const QVariant &v)
{
    double n = 0;
    // Texts skip this test so that the words below are tried first; a text such as "2" is still
    // judged as a number by the last line.
    if (v.typeId() != QMetaType::QString && esNumero(v, n))
        return n != 0;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return false;
    if (Conversions::isTrueText(t) || t.compare(QString::fromUtf8("Sí"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return true;
    return esNumero(v, n) && n != 0;
}

QString formatar(const QVariant &v, const QString &format)
{
    if (format.isEmpty())
        return Conversions::valueToText(v);
    // "x", "sino" and "opcio" stand before the Null check because they have an answer for Null:
    // "sino" must give "No" there, not an empty text.
    if (format == QLatin1String("x"))
        return esCert(v) ? QStringLiteral("X") : QString();
    if (format == QLatin1String("sino"))
        return esCert(v) ? QString::fromUtf8("Sí") : QStringLiteral("No");
    if (format == QLatin1String("opcio")) {
        // An exact comparison, unlike esCert: case and surrounding blanks count, and a Bool gives
        // no "X", since Qt writes it as "true".
        const QString t = v.toString();
        return t == QLatin1String("True") || t == QLatin1String("Verdadero") ? QStringLiteral("X") : QString();
    }
    if (v.isNull() || !v.isValid())
        return QString();
    if (format == QLatin1String("Mohm") || format == QLatin1String("kohm")) {
        double n = 0;
        if (!ohms(v, n))
            return QString();
        return senseZeros(n / (format.at(0) == QLatin1Char('M') ? 1e6 : 1e3));
    }
    // Positions count from 1 and mid from 0: "car2" of "08001" is "8". A place past the end gives
    // the empty text.
    if (const int pos = posicioCaracter(format))
        return Conversions::valueToText(v).trimmed().mid(pos - 1, 1);
    if (format.size() == 1 && format.at(0).isDigit()) {
        double n = 0;
        if (!esNumero(v, n))
            return Conversions::valueToText(v);
        const int decimals = format.at(0).digitValue();
        // A small negative can round to zero and keep its sign: -0.004 with two decimals may come
        // out as "-0.00", which the next step turns into "0.00".
        QString t = QString::number(Conversions::roundHalfEven(n, decimals), 'f', decimals);
        if (t.startsWith(QLatin1Char('-')) && t.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
            t.remove(0, 1); // no "-0,00"
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (format == QLatin1String("+1")) {
        double n = 0;
        // The fraction is cut, not rounded, before adding: 2.9 gives 3. A value that is not a
        // number is written as it is.
        return esNumero(v, n) ? QString::number(qint64(n) + 1) : Conversions::valueToText(v);
    }
    if (format == QLatin1String("data")) {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return Conversions::dateToText(v.toDate());
        const QString t = v.toString().trimmed();
        QDate d = Conversions::textToDate(t);
        // Ten characters are the date part of an ISO text, so "2024-03-05T10:00:00" is read
        // without its time. A text that is no date in either form is returned trimmed, not
        // dropped.
        if (!d.isValid())
            d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? Conversions::dateToText(d) : t;
    }
    const QString t = Conversions::valueToText(v);
    // With "a;b;c", "cable" gives "a" and "rere" gives "b;c". Without a ";" the first gives the
    // whole text and the second nothing.
    if (format == QLatin1String("cable"))
        return t.section(QLatin1Char(';'), 0, 0);
    if (format == QLatin1String("rere"))
        return t.contains(QLatin1Char(';')) ? t.section(QLatin1Char(';'), 1) : QString();
    if (format == QLatin1String("maj"))
        return t.toUpper();
    if (format == QLatin1String("ip")) {
        const QString u = t.trimmed();
        return u.startsWith(QLatin1String("IP"), Qt::CaseInsensitive) ? u.mid(2).trimmed() : u;
    }
    // An unknown format ends here as plain text, without any error.
    return t;
}

QString expandir(const QString &text, const Context &c)
{
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}')))
        return text;
    QString out;
    out.reserve(text.size());
    // Fields parted only by blanks are one run: a field that gives no text
    // leaves the run with the blanks before it, or after it when nothing of
    // the run is written yet ("{Via} {Carrer}" is "Major" without a type).
    bool enCadena = false;      // the last thing read is a field
    bool cadenaEscrita = false; // a field of the run gave text
    QString blancs;             // the blanks read since that field
    // Takes in the text outside placeholders. A space right after a field is held back until it is
    // known what follows; anything else, even a tab, writes the held spaces and ends the run.
    const auto literal = [&](QStringView t) {
        if (enCadena && t == u" ") {
            blancs += t;
            return;
        }
        out += blancs;
        blancs.clear();
        enCadena = cadenaEscrita = false;
        out += t;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool doble = i + 1 < text.size() && text.at(i + 1) == ch;
        // Doubled braces are tested before a placeholder is opened, so "{{A}}" writes "{A}" and
        // reads no field.
        if ((ch == QLatin1Char('{') || ch == QLatin1Char('}')) && doble) {
            literal(QStringView(text).mid(i, 1));
            ++i;
        } else if (ch == QLatin1Char('{')) {
            const qsizetype fi = text.indexOf(QLatin1Char('}'), i);
            if (fi < 0) {
                literal(QStringView(text).mid(i));
                break;
            }
            const QString dins = text.mid(i + 1, fi - i - 1);
            const qsizetype dp = dins.indexOf(QLatin1Char(':'));
            const QString nom = (dp < 0 ? dins : dins.left(dp)).trimmed();
            const QString format = dp < 0 ? QString() : dins.mid(dp + 1).trimmed();
            // The special names ignore their format: "{pagina:2}" writes the same as "{pagina}".
            const QString v = esEspecial(nom) ? especial(nom, c) : formatar(valor(c, nom), format);
            if (!enCadena)
                cadenaEscrita = false;
            // With only Carrer filled, "{Via} {Carrer} {Num}" goes like this: Via writes nothing,
            // the space after it is dropped because the run has no text yet, "Major" is written,
            // and the next space is dropped with the empty Num. With Num "5" that space is written
            // first, giving "Major 5".
            if (!v.trimmed().isEmpty()) {
                if (cadenaEscrita)
                    out += blancs;
                out += v;
                cadenaEscrita = true;
            }
            blancs.clear();
            enCadena = true;
            i = fi;
        } else {
            literal(QStringView(text).mid(i, 1));
        }
    }
    // No field follows these spaces, so they are ordinary text and are kept.
    out += blancs;
    return out;
}

bool nombre(const QVariant &valor, double &out)
{
    return esNumero(valor, out);
}

bool condicio(const QString &expressio, const Context &c)
{
    // Splitting comes first, so an expected text cannot contain "&". An empty part, as in "A&",
    // counts as true.
    if (expressio.contains(QLatin1Char('&'))) {
        const QStringList parts = expressio.split(QLatin1Char('&'));
        return std::all_of(parts.begin(), parts.end(), [&](const QString &part) { return condicio(part, c); });
    }
    const QString e = expressio.trimmed();
    if (e.isEmpty())
        return true;
    const qsizetype ne = e.indexOf(QLatin1String("!="));
    const qsizetype eq = e.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        // Only a "!=" that holds the first "=" negates: "A=x!=y" compares A with the text "x!=y".
        const bool negat = ne >= 0 && ne + 1 == eq;
        const QString camp = e.left(negat ? ne : eq).trimmed();
        const QString esperat = e.mid(eq + 1).trimmed();
        const QVariant v = valor(c, camp);
        bool igual;
        double a = 0;
        // Numbers are compared by value only when both sides are numeric, so a stored 3 equals
        // "3,0". Otherwise the texts are compared without regard to case, and a missing field,
        // being Null, satisfies "Camp!=x".
        if (esNumero(v, a) && Conversions::isNumeric(esperat))
            igual = a == Conversions::textToNumber(esperat);
        else
            igual = formatar(v, QString()).trimmed().compare(esperat, Qt::CaseInsensitive) == 0;
        return igual != negat;
    }
    // Reached only without an "=": in "!A=3" the "!" would be taken as part of the field's name.
    if (e.startsWith(QLatin1Char('!')))
        return !esCert(valor(c, e.mid(1).trimmed()));
    return esCert(valor(c, e));
}

// Checks form only, without a recordset: a field that does not exist passes here and gives Null in
// valor.
QString revisar(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if ((ch == QLatin1Char('{') || ch == QLatin1Char('}')) && i + 1 < text.size() && text.at(i + 1) == ch) {
            ++i;
            continue;
        }
        if (ch == QLatin1Char('}'))
            return QStringLiteral("\"}\" sense \"{\"");
        if (ch != QLatin1Char('{'))
            continue;
        const qsizetype fi = text.indexOf(QLatin1Char('}'), i);
        if (fi < 0)
            return QStringLiteral("\"{\" sense tancar");
        const QString dins = text.mid(i + 1, fi - i - 1);
        const qsizetype dp = dins.indexOf(QLatin1Char(':'));
        const QString nom = (dp < 0 ? dins : dins.left(dp)).trimmed();
        // A "{" inside the name means an earlier brace was left open: "{A {B}" is read up to the
        // first "}" and reported with "A {B" as its content.
        if (nom.isEmpty() || nom.contains(QLatin1Char('{')))
            return QStringLiteral("camp sense nom a \"{%1}\"").arg(dins);
        // Each piece needs a name, so "{A|}" and "{A**B}" are faults.
        for (const QString &part : nom.split(QLatin1Char('|')))
            for (const QString &camp : part.split(QLatin1Char('*')))
                if (camp.trimmed().isEmpty())
                    return QStringLiteral("camp sense nom a \"{%1}\"").arg(dins);
        if (dp >= 0 && !formatConegut(dins.mid(dp + 1).trimmed()))
            return QStringLiteral("format desconegut a \"{%1}\"").arg(dins);
        i = fi;
    }
    return QString();
}

} // namespace FormatoInforme
