#include "ui/main/entries/CopyRules.h"

#include "frame/core/GlobalSettings.h"
#include "frame/text/SpreadsheetColumn.h"
#include "schema/Registry.h"

#include <algorithm>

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
        out += names({"auf_lber", "auf_lkost", "auf_lkonst", "auf_lfrei", "auf_dfert", "auf_nkw", "auf_njahr", "auf_tgebucht",
                      "auf_lpruefk", "auf_lprueft", "auf_dldate", "auf_drdate", "auf_lplanok", "auf_deing", "auf_nsuser", "auf_dsdatum",
                      "auf_lbestellt", "auf_lkomplett", "auf_labruf", "auf_dbudat", "auf_ngrad", "auf_nzahid", "auf_ngebrannt", "auf_lls",
                      "auf_nls", "auf_lreg", "auf_nreg", "auf_lf1", "auf_lf2", "auf_lf3", "auf_lf4", "auf_lf5", "auf_lf6", "auf_lgesperrt", "auf_lan",
                      "auf_lrev", "auf_nrev", "auf_mordner"});
        if (settings.datumsfelderLeer)
            out += names({"auf_dadatum", "auf_deing", "auf_dkvon", "auf_dbis", "auf_dvon", "auf_dmontage", "auf_dinbetrieb", "auf_dabnahme",
                          "auf_ddok", "auf_dversand"});
        if (!settings.aenderungenFuerOrdner)
            out += names({"auf_lab"});
        if (!settings.aktivinureigene)
            out += names({"auf_ndach", "auf_crnr"});
    } else if (table == u"bestell") {
        out += names({"bes_dldate2", "bes_dbdate", "bes_lbestellt", "bes_lerledigt", "bes_lgeprueft", "bes_lueber", "bes_nbearb2",
                      "bes_drpdate", "bes_nbearb4", "bes_dldate3", "bes_cabnr"});
        if (listType != 19)
            out += names({"bes_dldate"});
    } else if (table == u"person") {
        out += names({"per_nadrid"});
    }
    return out;
}

QSet<QString> dependentFieldsNotCopied(const QString& table, const CopySettings& settings) {
    QSet<QString> out{QStringLiteral("pk")};
    if (table == u"auftragdetail") {
        out += names({"adt_nbeschichtet", "adt_ngeliefert", "adt_nberechnet", "adt_dldate", "adt_dldate2", "adt_nadtid", "adt_cser"});
        if (settings.datumsfelderLeer)
            out += names({"adt_dkvon", "adt_dbis", "adt_dvon", "adt_dfert", "adt_dmontage", "adt_dinbetrieb", "adt_dabnahme", "adt_ddok",
                          "adt_dversand"});
        if (!settings.aktivinureigene)
            out += names({"adt_crnr"});
    } else if (table == u"bestelldetails") {
        out += names({"bdt_nmenge2", "bdt_dldate2", "bdt_lgeprueft", "bdt_clsnr", "bdt_crgnr", "bdt_nueber", "bdt_ccharge", "bdt_nmenge3",
                      "bdt_nparent", "bdt_nmenge4", "bdt_nparent2", "bdt_nparent3", "bdt_nabruf", "bdt_dldate3", "bdt_dldate4"});
    } else if (table == u"stueckliste") {
        out += names({"stu_nbdtid", "stu_lstatus", "stu_lerledigt", "stu_manfragen"});
    }
    return out;
}

QString numberFieldOf(const QString& table) {
    static const QHash<QString, QString> fields{
        {QStringLiteral("auftrag"), QStringLiteral("auf_cfaufnr")}, {QStringLiteral("artikel"), QStringLiteral("art_nnr")},
        {QStringLiteral("zeichnungen"), QStringLiteral("zei_cnr")}, {QStringLiteral("person"), QStringLiteral("per_cnummer")},
        {QStringLiteral("anfragen"), QStringLiteral("anf_canfnr")},  {QStringLiteral("bestell"), QStringLiteral("bes_nextid")},
        {QStringLiteral("adresse"), QStringLiteral("adr_ckdnr")},    {QStringLiteral("ticket"), QStringLiteral("tic_cnummer")}};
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
