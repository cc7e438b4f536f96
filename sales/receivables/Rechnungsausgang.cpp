/*
 * Prepares and prints the list of outgoing invoices. The user's choices become a request, the
 * turnover run fills a result cursor in the session, and that cursor is then extended, optionally
 * reduced to the ticked documents, summed and handed to the report. The steps share the cursor
 * through its alias; adding columns and filtering both rebuild it under the same name, so a
 * pointer fetched before such a step must not be used after it. The remaining functions translate
 * option numbers and texts into sort orders, titles and filters.
 */
#include "sales/receivables/Rechnungsausgang.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>

namespace mivo::sales::rechnungsausgang {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

umsatz::Bedingung gleich(const char* feld, const db::Value& wert) { return {n(feld), QStringLiteral("="), wert, {}}; }

const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Rebuilds the session's result cursor with the extra fields: `behalten` decides per source row,
// `fuellen` writes the new row (its common fields are copied before).
template <class Behalten, class Fuellen>
void umbauen(db::DataSession& session, const std::vector<db::FieldMeta>& extra, Behalten behalten, Fuellen fuellen) {
    const QString alias = n(umsatz::kErgebnis);
    db::Cursor* alt = session.cursor(alias);
    if (!alt)
        return;
    std::vector<db::FieldMeta> felder = alt->fields();
    // Fields already present are not added again, so repeating the step cannot create a column
    // twice.
    for (const db::FieldMeta& f : extra)
        if (!alt->hasField(f.name))
            felder.push_back(f);
    std::vector<std::vector<db::Value>> zeilen;
    std::vector<int> quelle;
    for (int r = 0; r < alt->rowCount(); ++r) {
        // Hidden rows are dropped here and are missing from the new cursor for good, not just
        // filtered.
        if (!alt->isVisible(r) || !behalten(*alt, r))
            continue;
        std::vector<db::Value> z;
        for (int i = 0; i < alt->fieldCount(); ++i)
            z.push_back(alt->value(r, i));
        zeilen.push_back(std::move(z));
        quelle.push_back(r);
    }
    // Names and values are copied out before `createCursor` takes over the alias; `alt` is not
    // touched after that. Values are then placed by field name, so they do not depend on column
    // positions.
    const std::vector<db::FieldMeta> altFelder = alt->fields();
    db::Cursor& neu = session.createCursor(alias, felder);
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        neu.append();
        const int r = neu.position();
        for (std::size_t i = 0; i < altFelder.size(); ++i)
            neu.setValue(r, neu.fieldIndex(altFelder[i].name), zeilen[k][i]);
        fuellen(neu, r, zeilen[k], altFelder);
    }
    neu.first();
}

// Gives an empty value if no field has this name; `zeile` and `felder` must have the same order.
db::Value spalte(const std::vector<db::Value>& zeile, const std::vector<db::FieldMeta>& felder, const char* name) {
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (felder[i].name == QLatin1String(name))
            return zeile[i];
    return {};
}

}  // namespace

// Any number other than `kUeberlassung` counts as the normal invoice list.
int listenart(int nart) { return nart == kUeberlassung ? kUeberlassung : kRechnungen; }

// Each result starts with a comma, so it continues a sort list and cannot open one. Unknown
// numbers sort by due date.
QString corder(int sortierung) {
    switch (sortierung) {
    case 2: return QStringLiteral(",ausgang");
    case 3: return QStringLiteral(",%1").arg(QLatin1String(A::auf_cfaufnr));
    case 4: return QStringLiteral(",%1,%2").arg(QLatin1String(Ad::adr_cmatch), QLatin1String(A::auf_cfaufnr));
    case 5: return QStringLiteral(",%1").arg(QLatin1String(A::auf_cprojnr));
    default: return QStringLiteral(",faellig");
    }
}

QString titel(int option) {
    switch (option) {
    case 2: return QStringLiteral("Kontoauszug");
    case 3: return QStringLiteral("Offene Posten");
    default: return QStringLiteral("Rechnungsausgang");
    }
}

// " 2 " gives 2 and "0" is a valid level; empty text, "x" and "-1" give none.
std::optional<int> mahnstufeLesen(const QString& text) {
    bool ok = false;
    const int stufe = text.trimmed().toInt(&ok);
    if (!ok || stufe < 0)
        return std::nullopt;
    return stufe;
}

QStringList sparten(db::Database& database) {
    QStringList out;
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 AND {} <> '' ORDER BY {}",
                    A::auf_csparte, A::kTable, A::auf_nstatus, A::auf_csparte, A::auf_csparte)
            .arg(database.falseLiteral()),
        {kRechnungen});
    while (q.next()) {
        // DISTINCT compares the stored text, so values differing only in surrounding blanks arrive
        // separately and are merged here after trimming.
        const QString s = q.value(0).toString().trimmed();
        if (!s.isEmpty() && !out.contains(s))
            out << s;
    }
    // The blank entry is added last in all cases, so the list has at least one entry even without
    // invoices.
    out << QString();
    return out;
}

umsatz::Anfrage anfrage(const Auswahl& auswahl, const Bereich& bereich, const QDate& heute) {
    umsatz::Anfrage a;
    a.corder = corder(auswahl.sortierung);
    // Without a period the run covers everything from 1 January 1900 up to `heute`.
    if (auswahl.zeitraum) {
        a.von = auswahl.zeitraum->von;
        a.bis = auswahl.zeitraum->bis;
    } else {
        a.von = QDate(1900, 1, 1);
        a.bis = heute;
    }
    // 2 asks for internal customers, 3 for the others; any other number adds no condition.
    if (auswahl.intern == 2)
        a.belegBedingungen.push_back(gleich(Ad::adr_lintern, db::Value(true)));
    else if (auswahl.intern == 3)
        a.belegBedingungen.push_back(gleich(Ad::adr_lintern, db::Value(false)));
    if (auswahl.kunde != 0)
        a.belegBedingungen.push_back(gleich(Ad::adr_nid, db::Value(auswahl.kunde)));
    if (auswahl.zentrale != 0)
        a.belegBedingungen.push_back(gleich(Ad::adr_nzentrale, db::Value(auswahl.zentrale)));
    if (auswahl.vertreter != 0)
        a.belegBedingungen.push_back(gleich(A::auf_nvtrid1, db::Value(auswahl.vertreter)));
    // Compares two columns with each other: the value stays empty and the last entry names the
    // second column.
    if (auswahl.buchungUngleich)
        a.belegBedingungen.push_back({n(A::auf_deing), QStringLiteral("<>"), {}, n(A::auf_dbudat)});
    // The test is whether a branch was given at all, so a blank one is still used as a filter.
    if (auswahl.sparte)
        a.belegBedingungen.push_back(gleich(A::auf_csparte, db::Value(*auswahl.sparte)));
    // 2 and 3 filter on the paid flag. 4 adds no condition here but sets `lkurz` below, and other
    // numbers leave paid and unpaid invoices in.
    if (auswahl.bezahlt == 2)
        a.rechnungsBedingungen.push_back(gleich(A::auf_lber, db::Value(true)));
    else if (auswahl.bezahlt == 3)
        a.rechnungsBedingungen.push_back(gleich(A::auf_lber, db::Value(false)));
    a.lkurz = auswahl.bezahlt == 4;
    a.rechnungsBedingungen.push_back(gleich(A::auf_lauel, db::Value(listenart(auswahl.nart) == kUeberlassung)));
    // Needs both a chosen period and `keineFertigen` switched off; the default period from 1900
    // does not count as chosen.
    a.lteilfertig = !auswahl.keineFertigen && auswahl.zeitraum.has_value();
    a.lzahlung = auswahl.zahlungen;
    a.mahnstufe = auswahl.mahnstufe;
    a.lschrott = false;  // the incoming scrap credits are wanted
    a.ldatart = auswahl.nachBuchungsdatum;
    // With several categories the area is passed as the plant's id, otherwise as the trimmed
    // category text.
    if (bereich.mehrereKategorien)
        a.bereich = bereich.akt_nwerid;
    else
        a.bereich = bereich.akt_ckategorie.trimmed();
    a.nfertarb = auswahl.fertarb;
    a.noffquot = auswahl.offquot;
    a.nfertarb2 = auswahl.fertarb2;
    a.noffquot2 = auswahl.offquot2;
    return a;
}

// A full calendar month is named: 1 to 31 March 2024 gives "März 2024", while 1 to 30 March gives
// "01.03.2024 - 30.03.2024". The month array starts at 0, hence the minus one.
QString cdatum(const listen::Zeitraum& z) {
    if (z.von.isValid() && z.von.day() == 1 && z.bis == listen::monatsende(z.von))
        return QString::fromUtf8(kMonate[z.von.month() - 1]) + u' ' + QString::number(z.von.year());
    const QString format = QStringLiteral("dd.MM.yyyy");
    return z.von.toString(format) + QStringLiteral(" - ") + z.bis.toString(format);
}

void spaltenErgaenzen(db::DataSession& session) {
    namespace K = F::konten;
    db::Cursor* cur = session.cursor(n(umsatz::kErgebnis));
    if (!cur)
        return;
    // The documents' terms and account in one read.
    const int idSpalte = cur->fieldIndex(n(A::auf_nid));
    const int artSpalte = cur->fieldIndex(QStringLiteral("nart"));
    // A set, because a document can stand in several rows. Scrap rows are left out, so their ids
    // are not looked up among the documents.
    QSet<qint64> ids;
    for (int r = 0; r < cur->rowCount(); ++r)
        if (cur->value(r, artSpalte).toInt() != umsatz::kSchrott)
            ids.insert(cur->value(r, idSpalte).toInt());
    struct Beleg {
        db::Value sktag;
        db::Value sktag2;
        QString konto;
    };
    QHash<qint64, Beleg> belege;
    // With no ids the IN list would be empty, so the query is skipped; the columns are still added
    // below.
    if (!ids.isEmpty()) {
        db::Database& database = session.database();
        QVariantList werte;
        for (qint64 id : ids)
            werte << id;
        QSqlQuery q = database.exec(
            db::sqlText(u"SELECT a.{}, a.{}, a.{}, k.{} FROM {} a LEFT JOIN {} k ON k.{} = a.{} AND k.\"row_deleted\" = %1"
                        u" WHERE a.\"row_deleted\" = %1 AND a.{} IN (%2)",
                        A::auf_nid, A::auf_nsktag, A::auf_nsktag2, K::kon_ckonto, A::kTable, K::kTable, K::kon_nid,
                        A::auf_nkonid, A::auf_nid)
                .arg(database.falseLiteral(), db::placeholders(werte.size())),
            werte);
        while (q.next())
            belege.insert(q.value(0).toLongLong(),
                          {db::Value(db::storedDecimal(q.value(1))), db::Value(db::storedDecimal(q.value(2))),
                           q.value(3).toString().trimmed()});
    }
    const std::vector<db::FieldMeta> extra{{n(A::auf_nsktag), db::FieldType::Numeric, 4, 0, {}, {}},
                                           {n(A::auf_nsktag2), db::FieldType::Numeric, 4, 0, {}, {}},
                                           {n(K::kon_ckonto), db::FieldType::Character, 10, 0, {}, {}}};
    umbauen(
        session, extra, [](const db::Cursor&, int) { return true; },
        [&](db::Cursor& neu, int r, const std::vector<db::Value>& zeile, const std::vector<db::FieldMeta>& felder) {
            // Scrap rows and documents not found keep the new columns as `append` left them. The
            // kind is tested first, since a scrap row's id could equal that of a document.
            if (spalte(zeile, felder, "nart").toInt() == umsatz::kSchrott)
                return;
            const auto b = belege.constFind(spalte(zeile, felder, A::auf_nid).toInt());
            if (b == belege.constEnd())
                return;
            neu.setValue(r, neu.fieldIndex(n(A::auf_nsktag)), b->sktag);
            neu.setValue(r, neu.fieldIndex(n(A::auf_nsktag2)), b->sktag2);
            neu.setValue(r, neu.fieldIndex(n(K::kon_ckonto)), db::Value(b->konto));
        });
}

void nurAusgewaehlte(db::DataSession& session) {
    const db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
    if (!erg || !erg->hasField(QStringLiteral("interne_id")) || !erg->hasField(QStringLiteral("auswahl")))
        return;  // the main list is not open: every row stays
    const int id = erg->fieldIndex(QStringLiteral("interne_id"));
    const int auswahl = erg->fieldIndex(QStringLiteral("auswahl"));
    // A row hidden in the main list does not count, even if it is ticked. If nothing is ticked,
    // the set is empty and the rebuild removes all rows, which `drucken` then reports as no data.
    QSet<qint64> angehakt;
    for (int r = 0; r < erg->rowCount(); ++r)
        if (erg->isVisible(r) && erg->value(r, auswahl).toBool())
            angehakt.insert(erg->value(r, id).toInt());
    umbauen(
        session, {},
        [&](const db::Cursor& cur, int r) {
            return angehakt.contains(cur.value(r, cur.fieldIndex(n(A::auf_nid))).toInt());
        },
        [](db::Cursor&, int, const std::vector<db::Value>&, const std::vector<db::FieldMeta>&) {});
}

// Hidden rows and kinds not named in the switch do not enter the sums. Without a "quotiert" column
// that part counts as zero.
Summen summen(const db::Cursor& cur) {
    Summen s{db::Decimal(0), db::Decimal(0), db::Decimal(0), db::Decimal(0), db::Decimal(0)};
    const int art = cur.fieldIndex(QStringLiteral("nart"));
    const int wert = cur.fieldIndex(n(A::auf_nwert));
    const int quotiert = cur.fieldIndex(QStringLiteral("quotiert"));
    for (int r = 0; r < cur.rowCount(); ++r) {
        if (!cur.isVisible(r))
            continue;
        const db::Decimal w = cur.value(r, wert).toDecimal();
        const db::Decimal q = quotiert < 0 ? db::Decimal(0) : cur.value(r, quotiert).toDecimal();
        switch (cur.value(r, art).toInt()) {
        case umsatz::kRechnung:
            s.summe1 = plus(s.summe1, w);
            s.summe2 = plus(s.summe2, q);
            break;
        // Only the part not yet covered by `quotiert` is added: a value of 1000 with 400 quoted
        // adds 600.
        case umsatz::kFertig: s.summe3 = plus(s.summe3, minus(w, q)); break;
        case umsatz::kSchrott: s.summe4 = plus(s.summe4, w); break;
        case umsatz::kGutschrift: s.summe5 = plus(s.summe5, w); break;
        default: break;
        }
    }
    return s;
}

Lauf drucken(db::DataSession& session, const Auswahl& auswahl, const Bereich& bereich, output::PrintContext& context,
             const QDate& heute) {
    // The same request supplies the printed dates below, so the heading matches the range that was
    // evaluated.
    const umsatz::Anfrage a = anfrage(auswahl, bereich, heute);
    const std::optional<QString> cwerk = umsatz::umsaetze(session, a);
    // No value means the run was not possible, which is told apart from a run without rows; the
    // result cursor is not touched in that case.
    if (!cwerk)
        return Lauf::NichtVerfuegbar;
    spaltenErgaenzen(session);
    if (auswahl.rechnungsauswahl == 1)
        nurAusgewaehlte(session);
    // Fetched only now because both steps above create the cursor anew. They also removed hidden
    // rows, so the row count is what would be printed.
    const db::Cursor* cur = session.cursor(n(umsatz::kErgebnis));
    if (!cur || cur->rowCount() == 0) {
        frame::basemsgbox(n(kKeineDaten));
        return Lauf::KeineDaten;
    }
    const Summen s = summen(*cur);
    auto setze = [&](const char* name, expr::Value v) { context.values.set(n(name), std::move(v)); };
    // The report receives switches as the numbers 1 and 0.
    auto schalter = [](bool an) { return expr::Value(db::Decimal(an ? 1 : 0)); };
    setze("ctitel", expr::Value(titel(auswahl.titel)));
    setze("cwerk", expr::Value(*cwerk));
    // A blank plant text prints as "Gesamt", while `cwerk` itself is passed on unchanged.
    setze("cbereich", expr::Value(cwerk->trimmed().isEmpty() ? QStringLiteral("Gesamt") : cwerk->trimmed()));
    // Without a chosen period this shows the range from 01.01.1900 to `heute`.
    setze("cdatum", expr::Value(cdatum({a.von, a.bis})));
    setze("summe1", expr::Value(s.summe1));
    setze("summe2", expr::Value(s.summe2));
    setze("summe3", expr::Value(s.summe3));
    setze("summe4", expr::Value(s.summe4));
    setze("summe5", expr::Value(s.summe5));
    setze("nbemerk1", schalter(auswahl.rechnungsBemerkungen));
    setze("nbemerk2", schalter(auswahl.zahlungsBemerkungen));
    setze("nbemerk3", schalter(auswahl.detailsFertige));
    setze("nfertarb", schalter(auswahl.fertarb));
    setze("noffquot", schalter(auswahl.offquot));
    setze("nfertarb2", schalter(auswahl.fertarb2));
    setze("noffquot2", schalter(auswahl.offquot2));
    setze("dvon", expr::Value(a.von));
    setze("dbis", expr::Value(a.bis));
    // `data` keeps a pointer to these rows, so they must live until `prg_report` has returned.
    const report::Rows rows = listen::berichtsdaten(*cur, n(umsatz::kErgebnis));
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;  // always the preview
    args.creport = n(auswahl.nurZusammenfassung ? kReportZusammenfassung : kReport);
    output::prg_report(context, data, args);
    return Lauf::Gedruckt;
}

}  // namespace mivo::sales::rechnungsausgang
