#include "ui/main/entries/CopyRules.h"

#include "frame/core/GlobalSettings.h"
#include "frame/text/SpreadsheetColumn.h"
#include "schema/Fields.h"
#include "schema/Registry.h"

#include <algorithm>

namespace F = mivo::fields;

namespace mivo::entries {

namespace {

QSet<QString> names(std::initializer_list<const char*> list) {
    QSet<QString> out;
    for (const char* n : list)
        out.insert(QString::fromLatin1(n));
    return out;
}

bool on(const QString& value) { return value.trimmed() == u"1"; }

}  // namespace

CopySettings CopySettings::lesen() {
    CopySettings s;
    s.datumsfelderLeer = !on(frame::gettestsetting(QStringLiteral("datumsfelder_nicht_kopieren")));
    s.aenderungenFuerOrdner = on(frame::gettestsetting(QStringLiteral("Änderungen für Ordner")));
    s.aktivinureigene = on(frame::gettestsetting(QStringLiteral("aktivinureigene")));
    s.revisionSuffix = frame::getglobsetting(QStringLiteral("revision"), QStringLiteral("0")).trimmed() != u"0";
    s.revisionBuchstabe = on(frame::getglobsetting(QStringLiteral("revision_buchstabe"), QStringLiteral("0")));
    s.mangelFrage = on(frame::getglobsetting(QStringLiteral("Bestellung in Folge von Mangel"), QStringLiteral("0")));
    return s;
}

QSet<QString> headerFieldsNotCopied(const QString& table, int listType, const CopySettings& settings) {
    QSet<QString> out{QStringLiteral("pk")};
    if (table == u"auftrag") {
        out += names({F::auftrag::auf_lber, F::auftrag::auf_lkost, F::auftrag::auf_lkonst, F::auftrag::auf_lfrei, F::auftrag::auf_dfert, F::auftrag::auf_nkw, F::auftrag::auf_njahr, F::auftrag::auf_tgebucht,
                      F::auftrag::auf_lpruefk, F::auftrag::auf_lprueft, F::auftrag::auf_dldate, F::auftrag::auf_drdate, F::auftrag::auf_lplanok, F::auftrag::auf_deing, F::auftrag::auf_nsuser, F::auftrag::auf_dsdatum,
                      F::auftrag::auf_lbestellt, F::auftrag::auf_lkomplett, F::auftrag::auf_labruf, F::auftrag::auf_dbudat, F::auftrag::auf_ngrad, F::auftrag::auf_nzahid, F::auftrag::auf_ngebrannt, F::auftrag::auf_lls,
                      F::auftrag::auf_nls, F::auftrag::auf_lreg, F::auftrag::auf_nreg, F::auftrag::auf_lf1, F::auftrag::auf_lf2, F::auftrag::auf_lf3, F::auftrag::auf_lf4, F::auftrag::auf_lf5, F::auftrag::auf_lf6, "auf_lgesperrt", F::auftrag::auf_lan,
                      F::auftrag::auf_lrev, F::auftrag::auf_nrev, F::auftrag::auf_mordner});
        if (settings.datumsfelderLeer)
            out += names({F::auftrag::auf_dadatum, F::auftrag::auf_deing, F::auftrag::auf_dkvon, F::auftrag::auf_dbis, F::auftrag::auf_dvon, F::auftrag::auf_dmontage, F::auftrag::auf_dinbetrieb, F::auftrag::auf_dabnahme,
                          F::auftrag::auf_ddok, F::auftrag::auf_dversand});
        if (!settings.aenderungenFuerOrdner)
            out += names({F::auftrag::auf_lab});
        if (!settings.aktivinureigene)
            out += names({F::auftrag::auf_ndach, F::auftrag::auf_crnr});
    } else if (table == u"bestell") {
        out += names({F::bestell::bes_dldate2, F::bestell::bes_dbdate, F::bestell::bes_lbestellt, F::bestell::bes_lerledigt, F::bestell::bes_lgeprueft, F::bestell::bes_lueber, F::bestell::bes_nbearb2,
                      F::bestell::bes_drpdate, F::bestell::bes_nbearb4, F::bestell::bes_dldate3, F::bestell::bes_cabnr});
        if (listType != 19)
            out += names({F::bestell::bes_dldate});
    } else if (table == u"person") {
        out += names({F::person::per_nadrid});
    }
    return out;
}

QSet<QString> dependentFieldsNotCopied(const QString& table, const CopySettings& settings) {
    QSet<QString> out{QStringLiteral("pk")};
    if (table == u"auftragdetail") {
        out += names({F::auftragdetail::adt_nbeschichtet, F::auftragdetail::adt_ngeliefert, F::auftragdetail::adt_nberechnet, F::auftragdetail::adt_dldate, F::auftragdetail::adt_dldate2, F::auftragdetail::adt_nadtid, F::auftragdetail::adt_cser});
        if (settings.datumsfelderLeer)
            out += names({F::auftragdetail::adt_dkvon, F::auftragdetail::adt_dbis, F::auftragdetail::adt_dvon, F::auftragdetail::adt_dfert, F::auftragdetail::adt_dmontage, F::auftragdetail::adt_dinbetrieb, F::auftragdetail::adt_dabnahme, F::auftragdetail::adt_ddok,
                          F::auftragdetail::adt_dversand});
        if (!settings.aktivinureigene)
            out += names({F::auftragdetail::adt_crnr});
    } else if (table == u"bestelldetails") {
        out += names({F::bestelldetails::bdt_nmenge2, F::bestelldetails::bdt_dldate2, F::bestelldetails::bdt_lgeprueft, F::bestelldetails::bdt_clsnr, F::bestelldetails::bdt_crgnr, F::bestelldetails::bdt_nueber, F::bestelldetails::bdt_ccharge, F::bestelldetails::bdt_nmenge3,
                      F::bestelldetails::bdt_nparent, F::bestelldetails::bdt_nmenge4, F::bestelldetails::bdt_nparent2, F::bestelldetails::bdt_nparent3, F::bestelldetails::bdt_nabruf, F::bestelldetails::bdt_dldate3, F::bestelldetails::bdt_dldate4});
    } else if (table == u"stueckliste") {
        out += names({F::stueckliste::stu_nbdtid, F::stueckliste::stu_lstatus, F::stueckliste::stu_lerledigt, F::stueckliste::stu_manfragen});
    }
    return out;
}

QString numberFieldOf(const QString& table) {
    static const QHash<QString, QString> fields{
        {QStringLiteral("auftrag"), F::auftrag::auf_cfaufnr}, {QStringLiteral("artikel"), F::artikel::art_nnr},
        {QStringLiteral("zeichnungen"), F::zeichnungen::zei_cnr}, {QStringLiteral("person"), F::person::per_cnummer},
        {QStringLiteral("anfragen"), QStringLiteral("anf_canfnr")},  {QStringLiteral("bestell"), F::bestell::bes_nextid},
        {QStringLiteral("adresse"), F::adresse::adr_ckdnr},    {QStringLiteral("ticket"), F::ticket::tic_cnummer}};
    return fields.value(table);
}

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
        line.table = words.value(0).trimmed().toLower();
        line.fkField = words.value(1).trimmed().toLower();
        line.numberField = words.value(2).trimmed().toLower();
        const schema::TableSpec* spec = registry.spec(line.table);
        auto known = [&](const QString& field) {
            const schema::FieldSpec* f = spec ? spec->field(field) : nullptr;
            return f && !f->remove;
        };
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

std::optional<std::vector<double>> parseThicknesses(const QString& input, QString& bad) {
    std::vector<double> out;
    const QStringList parts = input.split(QLatin1Char(','));
    if (parts.value(0).trimmed().isEmpty())
        return out;
    for (const QString& part : parts) {
        const QString value = part.trimmed();
        if (value.isEmpty())
            continue;
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !(d > 0) || d >= 1e7) {
            bad = value;
            return std::nullopt;
        }
        out.push_back(d);
    }
    return out;
}

QString subCopyCandidate(const QString& number, int counter, int width) {
    return (number.trimmed() + QLatin1Char('/') + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0'))).left(width);
}

namespace {

// The number of a spreadsheet column name (A 1, AA 27); 0 when not letters only.
int columnNumber(const QString& letters) {
    if (letters.isEmpty())
        return 0;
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
        QString best;
        for (const QString& m : marks)
            if (m.size() > best.size() || (m.size() == best.size() && m > best))
                best = m;
        int n = 0;
        if (best.isEmpty())
            return QStringLiteral("A");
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
    if (!letter.isEmpty())
        return QString(QChar(letter.at(0).unicode() + 1));
    return QString::number(highest + 1);
}

QString revisionNumber(const QString& number, int revision) {
    QString base = number.trimmed();
    if (revision >= 2) {
        const QString old = QLatin1Char('-') + QString::number(revision - 1);
        if (base.endsWith(old))
            base.chop(old.size());
    }
    return base + QLatin1Char('-') + QString::number(revision);
}

QString nextPersonName(const QString& name, const QSet<QString>& taken) {
    const QString base = name.trimmed();
    for (int i = 2; i <= 99; ++i) {
        const QString candidate = base + QString::number(i);
        if (!taken.contains(candidate))
            return candidate;
    }
    return name;
}

}  // namespace mivo::entries
