/*
 * Builds the DATEV posting lines for suppliers' invoices and for the payments made on them, and
 * stamps the handed-over rows. Both builders check the digit positions, drop repeated ids, read
 * the data into maps and then walk the ids in the caller's order, so the order of the database
 * does not show in the result. Each line written adds its id to eintraege, and ids passed over are
 * missing there. An unusable account ends the run with a German text and a title.
 * datevEingangStempeln is a separate step that takes the ids to stamp.
 */
#include "exchange/accounting/DatevEingang.h"

#include "exchange/accounting/KhkEingang.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <map>
#include <set>

namespace mivo::exchange::accounting {

namespace {

namespace F = mivo::fields;
namespace E = F::eingangsrg;
namespace Ad = F::adresse;
namespace Bu = F::buchungen;
using db::Decimal;

// Used here with -1 and 1 only, to set the sign of an amount.
Decimal mal(const Decimal& a, qint64 f) { return Decimal::mul(a, Decimal(f)).value_or(Decimal()); }

// The digits "von Stelle" to "bis Stelle" of a document number, blanks removed.
QString belegnummer(QString nr, int von, int bis) {
    // The blanks go first, so the positions count the remaining characters: "RE 2024 17" is
    // counted as "RE202417".
    nr.remove(QLatin1Char(' '));
    return nr.mid(von - 1, bis).left(20);
}

// The positions of the document number the dialog allows; a German text when not.
QString stellenFehler(int von, int bis) {
    // Positions count from 1; a smaller value would make the start index in belegnummer negative.
    if (von < 1)
        return QStringLiteral("Stelle nicht zulässig");
    if (bis > 20)
        return QStringLiteral("Stelle zu groß");
    return {};
}

// An account DATEV takes: four to nine characters, beginning with a number other than zero.
bool kontoBrauchbar(const QString& konto) { return konto.size() >= 4 && konto.size() <= 9 && datevNummer(konto) != 0; }

}  // namespace

DatevZeilen datevEingangszeilen(db::Database& db, const std::vector<DatevEintrag>& belege, const DatevRechnungsoptionen& o) {
    DatevZeilen out;
    if (belege.empty())
        return out;
    // The result goes straight into out.fehler and stays empty when the positions are allowed, so
    // a filled fehler always means that the run was stopped.
    if (out.fehler = stellenFehler(o.vonStelle, o.bisStelle); !out.fehler.isEmpty())
        return out;
    std::vector<qint64> ids, adressIds;
    std::map<qint64, const DatevEintrag*> eintrag;
    // The first entry for an id counts, and later ones are dropped. The map holds pointers into
    // belege, and ids keeps the caller's order, which the map would lose.
    for (const DatevEintrag& e : belege)
        if (eintrag.emplace(e.nid, &e).second)
            ids.push_back(e.nid);
    const KhkEingangsListe liste = khkEingangsListe(db, ids, o.storno);
    // Missing accounts stop the run before any line is built, so the message can name what the
    // list has gathered.
    if (!liste.fehlend.isEmpty()) {
        out.fehler = liste.fehlend.trimmed();
        out.titel = QStringLiteral("Konto fehlt");
        return out;
    }
    for (const KhkEingangsRechnung& r : liste.rechnungen)
        adressIds.push_back(r.adresse);
    std::map<qint64, DatevAdresse> lieferant;
    for (DatevAdresse& a : datevAdressen(db, adressIds))
        lieferant.emplace(a.nid, std::move(a));

    // The list is read in supplier order; the lines keep the order of the ticked rows.
    std::map<qint64, const KhkEingangsRechnung*> rechnung;
    // The pointers refer to elements of liste.rechnungen; liste is const and lives to the end of
    // the function, so they stay valid.
    for (const KhkEingangsRechnung& r : liste.rechnungen)
        rechnung.emplace(r.nid, &r);
    for (qint64 id : ids) {
        const auto gefunden = rechnung.find(id);
        // An id the list did not return is passed over without an error and is missing in
        // eintraege.
        if (gefunden == rechnung.end())
            continue;
        const KhkEingangsRechnung& r = *gefunden->second;
        const DatevEintrag& e = *eintrag.at(id);
        // A supplier that was not found gives an empty kreditor, which the next check refuses.
        // Past that check, a is therefore set.
        const DatevAdresse* a = lieferant.count(r.adresse) ? &lieferant.at(r.adresse) : nullptr;
        const QString kreditor = a ? a->kreditor.trimmed() : QString();
        const QString wer = (r.status == 1 ? QStringLiteral("Gutschrift ") : QStringLiteral("Rechnung ")) + r.regnr.trimmed() + QLatin1Char('\n') + r.name;
        if (!kontoBrauchbar(kreditor)) {
            // Drops the lines and ids of the earlier invoices too: one bad account yields no
            // output at all. The payment run differs, as it keeps its lines.
            out = {};
            out.fehler = (kreditor.isEmpty() ? QStringLiteral("Kreditor-Nr. fehlt\n") : QStringLiteral("Kreditor falsch") + kreditor + QLatin1Char('\n')) + wer;
            out.titel = kreditor.isEmpty() ? QStringLiteral("Konto fehlt") : QStringLiteral("Konto falsch");
            return out;
        }
        if (!kontoBrauchbar(r.konto)) {
            out = {};
            out.fehler = QStringLiteral("Aufwandskonto falsch") + r.konto + QLatin1Char('\n') + wer;
            out.titel = QStringLiteral("Konto falsch");
            return out;
        }
        // The date of the ticked entry goes before the invoice's own, which stands in when the
        // entry has no valid one.
        const QDate datum = e.budat.isValid() ? e.budat : r.datum;
        // An invoice carries its due date, in a cancellation run too; a credit note has none.
        const bool mitFaelligkeit = o.faelligkeit && (r.buchNart == 1 || r.buchNart == -1) && r.faellig.isValid();
        const QString text = o.buchungstext == 3 ? QString() : r.name;
        // The creditor's credit side carries an invoice: DATEV's sign of the amount is the side.
        const Decimal umsatz = mal(r.brutto, -1);
        // Datum carries no year, the due date two digits of it: 5 March 2024 is written as 0503
        // and as 050324.
        out.zeilen << datevZeile({datevFeld(QStringLiteral("Belegfeld1"), belegnummer(r.regnr, o.vonStelle, o.bisStelle)),
                                  datevFeld(QStringLiteral("Belegfeld2"), mitFaelligkeit ? r.faellig.toString(QStringLiteral("ddMMyy")) : QString()),
                                  datevFeld(QStringLiteral("Text"), text.left(30)),
                                  datevFeld(QStringLiteral("Datum"), datum.isValid() ? datum.toString(QStringLiteral("ddMM")) : QString()),
                                  datevFeld(QStringLiteral("Konto"), kreditor.left(10)), datevFeld(QStringLiteral("Kost1"), r.kostenstelle.left(10)),
                                  datevFeld(QStringLiteral("Kost2"), r.kostentraeger.left(10)), datevFeld(QStringLiteral("Waehrungskennung"), QStringLiteral("EUR")),
                                  datevFeld(QStringLiteral("Gegenkonto"), r.konto.left(10)), datevFeld(QStringLiteral("Umsatz"), datevBetrag(umsatz, 12)),
                                  datevFeld(QStringLiteral("EG-ID"), a ? a->ustid : QString())});
        // Added right after its line, so the id at a given place in eintraege belongs to the line
        // at the same place in zeilen.
        out.eintraege.push_back(id);
    }
    return out;
}

DatevZeilen datevLieferantenzahlungszeilen(db::Database& db, const std::vector<qint64>& buchungen, const DatevZahlungsoptionen& o) {
    DatevZeilen out;
    if (buchungen.empty())
        return out;
    if (out.fehler = stellenFehler(o.vonStelle, o.bisStelle); !out.fehler.isEmpty())
        return out;
    std::vector<qint64> ids;
    std::set<qint64> gesehen;
    QVariantList params;
    for (qint64 id : buchungen)
        if (gesehen.insert(id).second) {
            ids.push_back(id);
            params << id;
        }
    struct Zeile {
        QString art, text, nr, konto1, konto2, kreditor, ustid;
        QDate datum;
        Decimal brutto;
    };
    std::map<qint64, Zeile> gelesen;
    const QString nein = db.falseLiteral();
    // A booking needs an invoice that is not deleted, but may lack the supplier's address: the
    // LEFT JOIN then leaves kreditor and ustid empty. The deleted test on the address belongs in
    // its ON part, as in WHERE it would remove those bookings.
    db.read(db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, b.{}, e.{}, a.{}, a.{} FROM {} b"
                        u" JOIN {} e ON e.{} = b.{} AND e.\"row_deleted\" = %1"
                        u" LEFT JOIN {} a ON a.{} = e.{} AND a.\"row_deleted\" = %1"
                        u" WHERE b.\"row_deleted\" = %1 AND b.{} IN (",
                        Bu::buc_nid, Bu::buc_cart, Bu::buc_ctext, Bu::buc_ddatum, Bu::buc_nbetragbrutto, Bu::buc_ckonto1, Bu::buc_ckonto2, E::erg_crgnr,
                        Ad::adr_ckred, Ad::adr_cust, Bu::kTable, E::kTable, E::erg_nid, Bu::buc_nergid, Ad::kTable, Ad::adr_nid, E::erg_nadrid, Bu::buc_nid)
                    .arg(nein) +
                db::placeholders(params.size()) + QLatin1Char(')'),
            params, [&](QSqlQuery& q) {
                const db::Row row(q);
                while (q.next()) {
                    Zeile z;
                    z.art = row.text(Bu::buc_cart).trimmed().toUpper();
                    z.text = row.text(Bu::buc_ctext).trimmed();
                    z.datum = row.value(Bu::buc_ddatum).toDate();
                    z.brutto = db::storedDecimal(row.value(Bu::buc_nbetragbrutto));
                    z.konto1 = row.text(Bu::buc_ckonto1).trimmed();
                    z.konto2 = row.text(Bu::buc_ckonto2).trimmed();
                    z.nr = row.text(E::erg_crgnr);
                    z.kreditor = row.text(Ad::adr_ckred).trimmed();
                    z.ustid = row.text(Ad::adr_cust);
                    gelesen.emplace(row.id(Bu::buc_nid), std::move(z));
                }
            });
    const QString standardBank = datevStandardBank(db);
    for (qint64 id : ids) {
        const auto gefunden = gelesen.find(id);
        if (gefunden == gelesen.end())
            continue;
        const Zeile& z = gefunden->second;
        const bool zahlung = z.art == u"AZ";
        // Kinds other than AZ and SK, and amounts of 0, are passed over without an error and do
        // not reach eintraege.
        if ((!zahlung && z.art != u"SK") || z.brutto.isZero())
            continue;
        // The booking's own accounts go first. An empty first one is filled from the supplier, an
        // empty second one from the standard bank, but for AZ only; an SK booking without a second
        // account fails the next check.
        const QString soll = z.konto1.isEmpty() ? z.kreditor : z.konto1;
        const QString haben = z.konto2.isEmpty() && zahlung ? standardBank : z.konto2;
        const QString beleg = datevFeld(QStringLiteral("Belegfeld1"), belegnummer(z.nr, o.vonStelle, o.bisStelle));
        // Both sides must begin with a number other than 0; the length of four to nine characters
        // is not asked for here.
        if (datevNummer(soll) == 0 || datevNummer(haben) == 0) {
            out.fehler = QStringLiteral("Fehler bei ") + beleg + QStringLiteral("- Konto ungültig");
            out.titel = QStringLiteral("Konto ungültig");
            // With the ids cleared, the result names no booking to stamp although lines remain in
            // it.
            out.eintraege.clear();
            return out;  // the lines so far stay for the table window
        }
        // Paying lowers the debt: the creditor's debit side, turned round in a cancellation run.
        const Decimal betrag = mal(z.brutto, o.storno ? -1 : 1);
        // The last field has no tag and is empty, so each line ends with a comma and two double
        // quotes.
        out.zeilen << datevZeile({beleg, datevFeld(QStringLiteral("Text"), z.text.left(30)),
                                  datevFeld(QStringLiteral("Datum"), z.datum.isValid() ? z.datum.toString(QStringLiteral("ddMM")) : QString()),
                                  datevFeld(QStringLiteral("Konto"), soll.left(10)), datevFeld(QStringLiteral("Waehrungskennung"), QStringLiteral("EUR")),
                                  datevFeld(QStringLiteral("Gegenkonto"), haben.left(10)), datevFeld(QStringLiteral("Umsatz"), datevBetrag(betrag, 10)),
                                  datevFeld(QStringLiteral("EG-ID"), z.ustid), QString()});
        out.eintraege.push_back(id);
    }
    return out;
}

// The flag picks table, key and stamp field together, so ids must all be bookings when zahlungen
// is set and all invoices otherwise; a mixed list would stamp wrong rows.
bool datevEingangStempeln(db::DataSession& session, bool zahlungen, const std::vector<qint64>& ids, const QDateTime& zeitpunkt, QString* fehler) {
    return zahlungen ? datevStempelnIn(session, Bu::kTable, Bu::buc_nid, Bu::buc_tgebucht, ids, zeitpunkt, fehler)
                     : datevStempelnIn(session, E::kTable, E::erg_nid, E::erg_tgebucht, ids, zeitpunkt, fehler);
}

}  // namespace mivo::exchange::accounting
