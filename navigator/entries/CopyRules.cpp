/*
 * Holds the rules of a copy that write nothing themselves: which fields stay blank, how a type's
 * dependent tables are read, and how thicknesses, sub-numbers, revision marks and person names are
 * formed. CopySettings::lesen gathers the switches, and the field rules take them as an argument
 * instead of reading settings on their own. The results are names, numbers and texts that copyRows
 * and EntryCopier then use. Bad input comes back as nullopt with a text for the message, not as an
 * exception.
 */
#include "navigator/entries/CopyRules.h"

#include "frame/core/GlobalSettings.h"
#include "frame/text/SpreadsheetColumn.h"
#include "schema/Fields.h"
#include "schema/Registry.h"

#include <QRegularExpression>

#include <algorithm>

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace B = F::bestell;
namespace P = F::auftragdetail;
namespace D = F::bestelldetails;
namespace S = F::stueckliste;

namespace mivo::navigator::entries {

namespace {

QSet<QString> names(std::initializer_list<const char*> list) {
    QSet<QString> out;
    for (const char* n : list)
        out.insert(QString::fromLatin1(n));
    return out;
}

// Only "1" switches on; blanks around it are ignored, and "true" or "2" count as off.
bool on(const QString& value) { return value.trimmed() == u"1"; }

}  // namespace

CopySettings CopySettings::lesen() {
    CopySettings s;
    // Read the other way round: the switch at "1" clears this flag, and the date fields are then
    // copied with the rest.
    s.datumsfelderLeer = !on(frame::gettestsetting(QStringLiteral("datumsfelder_nicht_kopieren")));
    s.aenderungenFuerOrdner = on(frame::gettestsetting(QStringLiteral("Änderungen für Ordner")));
    s.aktivinureigene = on(frame::gettestsetting(QStringLiteral("aktivinureigene")));
    // Unlike on(), a value other than "0" is enough here, so "2" turns the suffix on, while
    // revision_buchstabe needs "1".
    s.revisionSuffix = frame::getglobsetting(QStringLiteral("revision"), QStringLiteral("0")).trimmed() != u"0";
    s.revisionBuchstabe = on(frame::getglobsetting(QStringLiteral("revision_buchstabe"), QStringLiteral("0")));
    s.mangelFrage = on(frame::getglobsetting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("0")));
    return s;
}

// Table names are compared exactly, in lower case, and a table without a branch gives just `pk`. A
// name listed twice, such as auf_deing, does no harm in a set. EntryCopier::salesSteps fills
// auf_deing and auf_dbudat again later.
QSet<QString> headerFieldsNotCopied(const QString& table, int listType, const CopySettings& settings) {
    QSet<QString> out{QStringLiteral("pk")};
    if (table == u"auftrag") {
        out += names({A::auf_lber, A::auf_lkost, A::auf_lkonst, A::auf_lfrei, A::auf_dfert, A::auf_nkw, A::auf_njahr,
                      A::auf_tgebucht, A::auf_lpruefk, A::auf_lprueft, A::auf_dldate, A::auf_drdate, A::auf_lplanok,
                      A::auf_deing, A::auf_nsuser, A::auf_dsdatum, A::auf_lbestellt, A::auf_lkomplett, A::auf_labruf,
                      A::auf_dbudat, A::auf_ngrad, A::auf_nzahid, A::auf_ngebrannt, A::auf_lls, A::auf_nls, A::auf_lreg,
                      A::auf_nreg, A::auf_lf1, A::auf_lf2, A::auf_lf3, A::auf_lf4, A::auf_lf5, A::auf_lf6,
                      A::auf_lan, A::auf_lrev, A::auf_nrev, A::auf_mordner});
        // A copy starts unlocked: neither the invoice lock nor the order lock is taken over.
        out += names({A::auf_lsperre, A::auf_lsperre2});
        if (settings.datumsfelderLeer)
            out += names({A::auf_dadatum, A::auf_deing, A::auf_dkvon, A::auf_dbis, A::auf_dvon, A::auf_dmontage,
                          A::auf_dinbetrieb, A::auf_dabnahme, A::auf_ddok, A::auf_dversand});
        if (!settings.aenderungenFuerOrdner)
            out += names({A::auf_lab});
        if (!settings.aktivinureigene)
            out += names({A::auf_ndach, A::auf_crnr});
    } else if (table == u"bestell") {
        out += names({B::bes_dldate2, B::bes_dbdate, B::bes_lbestellt, B::bes_lerledigt, B::bes_lgeprueft,
                      B::bes_lueber, B::bes_nbearb2, B::bes_drpdate, B::bes_nbearb4, B::bes_dldate3, B::bes_cabnr});
        if (listType != 19)
            out += names({B::bes_dldate});
    } else if (table == u"person") {
        out += names({F::person::per_nadrid});
    }
    return out;
}

// The table is expected in lower case, as parseDependentLines stores it. Dates and adt_crnr follow
// the same two settings as on the header, so a position is treated like its document.
QSet<QString> dependentFieldsNotCopied(const QString& table, const CopySettings& settings) {
    QSet<QString> out{QStringLiteral("pk")};
    if (table == u"auftragdetail") {
        out += names({P::adt_nbeschichtet, P::adt_ngeliefert, P::adt_nberechnet, P::adt_dldate, P::adt_dldate2,
                      P::adt_nadtid, P::adt_cser});
        if (settings.datumsfelderLeer)
            out += names({P::adt_dkvon, P::adt_dbis, P::adt_dvon, P::adt_dfert, P::adt_dmontage, P::adt_dinbetrieb,
                          P::adt_dabnahme, P::adt_ddok, P::adt_dversand});
        if (!settings.aktivinureigene)
            out += names({P::adt_crnr});
    } else if (table == u"bestelldetails") {
        out += names({D::bdt_nmenge2, D::bdt_dldate2, D::bdt_lgeprueft, D::bdt_clsnr, D::bdt_crgnr, D::bdt_nueber,
                      D::bdt_ccharge, D::bdt_nmenge3, D::bdt_nparent, D::bdt_nmenge4, D::bdt_nparent2, D::bdt_nparent3,
                      D::bdt_nabruf, D::bdt_dldate3, D::bdt_dldate4});
    } else if (table == u"stueckliste") {
        out += names({S::stu_nbdtid, S::stu_lstatus, S::stu_lerledigt, S::stu_manfragen});
    }
    return out;
}

// Price requests are purchase documents (`bestell`, list type 19) and number as those do.
QString numberFieldOf(const QString& table) {
    static const QHash<QString, QString> fields{
        {QStringLiteral("auftrag"), F::auftrag::auf_cfaufnr}, {QStringLiteral("artikel"), F::artikel::art_nnr},
        {QStringLiteral("zeichnungen"), F::zeichnungen::zei_cnr}, {QStringLiteral("person"), F::person::per_cnummer},
        {QStringLiteral("bestell"), F::bestell::bes_nextid},
        {QStringLiteral("adresse"), F::adresse::adr_ckdnr},    {QStringLiteral("ticket"), F::ticket::tic_cnummer}};
    // A table not listed gives an empty string; EntryCopier::number then draws no number and logs
    // both ids instead.
    return fields.value(table);
}

// The first bad line refuses the whole list, so the caller learns of it before a row is written.
// An empty list is a valid result.
std::optional<std::vector<DependentLine>> parseDependentLines(const QStringList& weitere, QString& error) {
    std::vector<DependentLine> out;
    const schema::Registry& registry = schema::Registry::instance();
    for (const QString& raw : weitere) {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            continue;
        const QStringList words = text.split(QLatin1Char(','));
        DependentLine line;
        line.text = text;
        // value() gives an empty string for a part that is not there, so "Tab, Fk" becomes table
        // "tab", fkField "fk" and an empty numberField.
        line.table = words.value(0).trimmed().toLower();
        line.fkField = words.value(1).trimmed().toLower();
        line.numberField = words.value(2).trimmed().toLower();
        const schema::TableSpec* spec = registry.spec(line.table);
        auto known = [&](const QString& field) {
            const schema::FieldSpec* f = spec ? spec->field(field) : nullptr;
            return f && !f->remove;
        };
        // The number field may be missing, the other two parts may not. A field the schema marks
        // with `remove` counts as unknown.
        if (!spec || words.size() > 3 || !known(line.fkField) || (!line.numberField.isEmpty() && !known(line.numberField))) {
            error = QStringLiteral("Die Zeile „%1“ der abhängigen Tabellen nennt eine unbekannte Tabelle oder ein unbekanntes Feld. "
                                   "Es wurde nichts kopiert.")
                        .arg(text);
            return std::nullopt;
        }
        out.push_back(line);
    }
    return out;
}

namespace {
// A semicolon separates with or without blanks, a comma only with a blank on at least one side:
// "2,5; 3" gives "2,5" and "3", while "2,3,4" stays in one piece.
const QRegularExpression kSeparator(QStringLiteral("\\s*;\\s*|\\s+,\\s*|\\s*,\\s+"));
}  // namespace

bool thicknessCommaAmbiguous(const QString& input) {
    // Anchored at both ends, so "2,5,3" and "2, 5" do not match.
    static const QRegularExpression ambiguous(QStringLiteral("^\\s*\\d+,\\d+\\s*$"));
    return ambiguous.match(input).hasMatch();
}

std::optional<std::vector<double>> parseThicknesses(const QString& input, QString& bad, bool oneDecimal) {
    std::vector<double> out;
    QStringList parts = input.split(kSeparator);
    // One piece means no sure separator was found, so plain commas are tried: "2,3,4" gives 2, 3
    // and 4. With oneDecimal, "2,5" stays whole and becomes 2.5 below.
    if (parts.size() == 1 && !(oneDecimal && thicknessCommaAmbiguous(input)))
        parts = input.split(QLatin1Char(','));
    if (parts.value(0).trimmed().isEmpty())
        return out;
    for (const QString& part : parts) {
        const QString value = part.trimmed();
        // Blank parts after the first are passed over: "2;;3" gives 2 and 3.
        if (value.isEmpty())
            continue;
        bool ok = false;
        const double d = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || !(d > 0) || d >= 1e7) {
            bad = value;
            return std::nullopt;
        }
        out.push_back(d);
    }
    return out;
}

// Number "A100" with counter 7 gives "A100/007". The cut takes from the right, so a narrow field
// loses the counter first.
QString subCopyCandidate(const QString& number, int counter, int width) {
    return (number.trimmed() + QLatin1Char('/') + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'))).left(width);
}

namespace {

// The number of a spreadsheet column name (A 1, AA 27); 0 when not letters only.
int columnNumber(const QString& letters) {
    if (letters.isEmpty())
        return 0;
    // Counts in base 26 with A as 1: for AA the first letter gives 1 and the second 1 * 26 + 1 =
    // 27. Small letters count as capitals.
    int n = 0;
    for (QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u.unicode() - u'A' + 1);
    }
    return n;
}

bool isNumber(const QString& s, int* value = nullptr) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (value)
        *value = v;
    return ok && !s.isEmpty();
}

}  // namespace

QString nextArticleMark(const QStringList& rawMarks, bool letters) {
    QStringList marks;
    for (const QString& m : rawMarks)
        marks << m.trimmed();
    if (letters) {
        // The longest mark wins, and among equally long ones the greatest, which puts Z before AA
        // and 9 before 10. From Z and AA comes AA, column 27, so xlbereich is asked for 28.
        QString best;
        for (const QString& m : marks)
            if (m.size() > best.size() || (m.size() == best.size() && m > best))
                best = m;
        int n = 0;
        if (best.isEmpty())
            return QStringLiteral("A");
        // Numeric marks go on as columns: "3" leads to xlbereich(4).
        if (isNumber(best, &n))
            return n > 0 ? frame::xlbereich(n + 1) : QStringLiteral("A");  // a mark "0" counts as empty
        const int c = columnNumber(best);
        return c > 0 ? frame::xlbereich(c + 1) : QStringLiteral("A");
    }
    // Number scheme: a letter mark counts above every number.
    QString letter;
    int highest = 0;
    for (const QString& m : marks) {
        int v = 0;
        if (m.isEmpty())
            continue;
        if (isNumber(m, &v))
            highest = std::max(highest, v);
        else if (m > letter)
            letter = m;
    }
    // Marks 12 and B give C, marks 3 and 7 give 8, and no marks at all give 1.
    if (!letter.isEmpty())
        return QString(QChar(letter.at(0).unicode() + 1));
    return QString::number(highest + 1);
}

QString revisionNumber(const QString& number, int revision) {
    QString base = number.trimmed();
    // The source's own suffix goes first: A100-1 with revision 2 loses "-1" and becomes A100-2.
    // For revision 1 that suffix would be "-0", so a number that happens to end that way is left
    // whole.
    if (revision >= 2) {
        const QString old = QLatin1Char('-') + QString::number(revision - 1);
        if (base.endsWith(old))
            base.chop(old.size());
    }
    return base + QLatin1Char('-') + QString::number(revision);
}

// `taken` has to hold trimmed names, since the candidates are built on the trimmed one.
QString nextPersonName(const QString& name, const QSet<QString>& taken) {
    const QString base = name.trimmed();
    for (int i = 2; i <= 99; ++i) {
        const QString candidate = base + QString::number(i);
        if (!taken.contains(candidate))
            return candidate;
    }
    return name;
}

}  // namespace mivo::navigator::entries
