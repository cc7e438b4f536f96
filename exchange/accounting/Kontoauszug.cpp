#include "exchange/accounting/Kontoauszug.h"


#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/Textzeilen.h"
#include "sales/documents/Auftragswert.h"
#include "sales/followup/PosPruefen.h"
#include "sales/receivables/OffenePosten.h"
#include "sales/receivables/ZahlungBuchen.h"
#include "sales/receivables/Zuordnung.h"
#include "schema/Fields.h"

#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;
using db::Decimal;

namespace {

Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

Decimal brutto(const Decimal& netto, const Decimal& satz) {
    const Decimal faktor = plus(Decimal::parse(u"100").value(), satz);
    const auto p = Decimal::mul(netto, faktor);
    const auto q = p ? Decimal::div(*p, Decimal::parse(u"100").value()) : std::nullopt;
    return q ? q->rescaled(2).value_or(*q) : Decimal();
}

bool wortzeichen(QChar c) { return c.isLetterOrNumber(); }

// The number as a whole word: no letter or digit directly before or after it.
bool kommtVor(const QString& text, const QString& nr) {
    for (qsizetype i = text.indexOf(nr, 0, Qt::CaseInsensitive); i >= 0; i = text.indexOf(nr, i + 1, Qt::CaseInsensitive)) {
        const bool frei0 = i == 0 || !wortzeichen(text[i - 1]) || !wortzeichen(nr.front());
        const qsizetype e = i + nr.size();
        const bool frei1 = e >= text.size() || !wortzeichen(text[e]) || !wortzeichen(nr.back());
        if (frei0 && frei1)
            return true;
    }
    return false;
}

std::map<qint64, Decimal> bezahlt(db::Database& database, const std::set<qint64>& rechnungen) {
    std::map<qint64, Decimal> out;
    if (rechnungen.empty())
        return out;
    namespace Z = F::zahlungen;
    QVariantList ids;
    for (qint64 id : rechnungen)
        ids << id;
    const QString sql = db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", Z::zah_naufid, Z::zah_nbetrag,
                                    Z::kTable, Z::zah_naufid)
                            .arg(database.falseLiteral()) +
                        db::placeholders(ids.size()) + QStringLiteral(")");
    database.read(sql, ids, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            Decimal& s = out[row.id(Z::zah_naufid)];
            s = plus(s, db::storedDecimal(row.value(Z::zah_nbetrag)));
        }
    });
    return out;
}

// Amounts of the payments already written per (statement, value date), read once per pair.
class FruehereZahlungen {
public:
    explicit FruehereZahlungen(db::Database& database) : database_(database) {}
    bool gebucht(const Auszugszeile& z) {
        auto it = betraege_.find({z.auszug, z.valuta});
        if (it == betraege_.end())
            it = betraege_.emplace(std::pair(z.auszug, z.valuta), lesen(z)).first;
        return std::find(it->second.begin(), it->second.end(), z.betrag) != it->second.end();
    }

private:
    std::vector<Decimal> lesen(const Auszugszeile& z) {
        namespace Z = F::zahlungen;
        std::vector<Decimal> out;
        const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND {} = ? AND {} = ?", Z::zah_nbetrag, Z::kTable,
                                        Z::zah_ckonto, Z::zah_ddatum)
                                .arg(database_.falseLiteral());
        database_.read(sql, {z.auszug, z.valuta}, [&](QSqlQuery& q) {
            while (q.next())
                out.push_back(db::storedDecimal(q.value(0)));
        });
        return out;
    }
    db::Database& database_;
    std::map<std::pair<QString, QDate>, std::vector<Decimal>> betraege_;
};

qsizetype wortEnde(const QString& t, qsizetype i) {
    while (i < t.size() && wortzeichen(t[i]))
        ++i;
    return i;
}

// The open invoices by the first word of their number, case folded: a whole-word occurrence of a
// number that begins with a letter or digit starts at a word of the text equal to that word, so
// only those invoices need the full test. Numbers beginning otherwise are tried on every text.
class Nummernindex {
public:
    explicit Nummernindex(const std::vector<OffeneRechnung>& offen) {
        for (std::size_t i = 0; i < offen.size(); ++i) {
            const QString& nr = offen[i].nr;
            if (nr.isEmpty())
                continue;
            if (wortzeichen(nr.front()))
                nachWort_[nr.left(wortEnde(nr, 0)).toCaseFolded()].push_back(i);
            else
                immer_.push_back(i);
        }
    }
    // Positions in `offen` worth testing for these texts, ascending.
    std::vector<std::size_t> kandidaten(const QString& a, const QString& b) const {
        std::vector<std::size_t> out = immer_;
        for (const QString* t : {&a, &b})
            for (qsizetype i = 0; i < t->size();) {
                if (!wortzeichen(t->at(i))) {
                    ++i;
                    continue;
                }
                const qsizetype e = wortEnde(*t, i);
                if (const auto it = nachWort_.constFind(t->mid(i, e - i).toCaseFolded()); it != nachWort_.cend())
                    out.insert(out.end(), it->begin(), it->end());
                i = e;
            }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    QHash<QString, std::vector<std::size_t>> nachWort_;
    std::vector<std::size_t> immer_;
};

void uebernehmen(Auszugszeile& z, const OffeneRechnung* r) {
    z.regId = r ? r->id : 0;
    z.adrnr = r ? r->adrnr : 0;
    z.name = r ? r->kunde : QString();
    z.rechnungnr = r ? r->nr : QString();
    z.rgbetrag = r ? r->brutto : Decimal();
}

}  // namespace

Bankleitzahlen Bankleitzahlen::ausDatei(const QString& pfad) {
    Bankleitzahlen out;
    QFile f(pfad);
    if (!f.exists())
        return out;  // an installation without the directory: banks without names
    if (const auto fehler = os::textdateiOeffnen(f)) {
        out.fehler_ = QStringLiteral("Das Bankleitzahlenverzeichnis wird nicht verwendet: %1").arg(*fehler);
        return out;
    }
    out.namen_.reserve(qsizetype(std::min<qint64>(f.size() / 40, 1 << 20)));  // about one code per 40 bytes, or fewer
    os::Textzeilen zeilen(f, os::kSatzdateiRegeln);
    const auto ziffern = [](QByteArrayView b) { return std::all_of(b.begin(), b.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    while (zeilen.naechste()) {
        const QByteArrayView z = zeilen.zeile();
        QByteArrayView blz, name;
        if (const qsizetype s = z.indexOf(';'); s > 0) {
            blz = z.first(s).trimmed();
            const QByteArrayView rest = z.sliced(s + 1);
            const qsizetype e = rest.indexOf(';');
            name = (e < 0 ? rest : rest.first(e)).trimmed();
        } else if (z.size() >= 10) {
            blz = z.first(8);
            name = z.sliced(9, std::min<qsizetype>(58, z.size() - 9)).trimmed();
        }
        if (blz.size() != 8 || !ziffern(blz))
            continue;
        const QString code = QString::fromLatin1(blz);
        if (!out.namen_.contains(code))
            out.namen_.insert(code, ini::decodeUtf8OrCp1252(name));
    }
    if (!zeilen.fehler().isEmpty()) {
        out.namen_.clear();
        out.fehler_ = QStringLiteral("Das Bankleitzahlenverzeichnis wird nicht verwendet: %1").arg(zeilen.fehler());
    }
    return out;
}

std::vector<OffeneRechnung> offeneRechnungen(db::Database& database) {
    namespace A = F::auftrag;
    namespace U = F::umsatzsteuer;
    namespace D = F::adresse;
    std::vector<OffeneRechnung> out;
    const QString nein = database.falseLiteral();
    const QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, d.{}, u.{} FROM {} a JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1 "
                                    u"JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1 "
                                    u"WHERE a.\"row_deleted\" = %1 AND a.{} = 13 AND (a.{} IS NULL OR a.{} = %1) ORDER BY a.{}",
                                    A::auf_nid, A::auf_cfaufnr, A::auf_nadrid, A::auf_nwertv, D::adr_cmatch, U::ums_nsatz, A::kTable,
                                    D::kTable, D::adr_nid, A::auf_nadrid, U::kTable, U::ums_nid, A::auf_nust, A::auf_nstatus,
                                    A::auf_lber, A::auf_lber, A::auf_nid)
                            .arg(nein);
    database.read(sql, {}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next())
            out.push_back({row.id(A::auf_nid), row.id(A::auf_nadrid), row.text(A::auf_cfaufnr).trimmed(), row.text(D::adr_cmatch).trimmed(),
                           brutto(db::storedDecimal(row.value(A::auf_nwertv)), db::storedDecimal(row.value(U::ums_nsatz)))});
    });
    return out;
}

std::vector<Auszugszeile> auszugszeilen(db::Database& database, const Mt940Datei& datei, const Bankleitzahlen& blz) {
    const std::vector<OffeneRechnung> offen = offeneRechnungen(database);
    const Nummernindex index(offen);
    std::vector<Auszugszeile> out;
    std::map<qint64, int> treffer;  // entries per invoice
    QString voriges;
    int seite = 0;
    for (const Mt940Auszug& a : datei.auszuege) {
        if (seite == 0 || a.konto != voriges)
            ++seite;
        voriges = a.konto;
        for (const Mt940Umsatz& u : a.umsaetze) {
            if (!u.gutschrift() || !u.mitInfo)
                continue;
            Auszugszeile z;
            z.nr = int(out.size()) + 1;
            z.auszugdatum = a.datum;
            z.auszug = u.auszug;
            z.valuta = u.valuta;
            z.waehrung = a.waehrung;
            z.betrag = u.betrag;
            z.betragOrg = u.betragOrg;
            z.gebuehr = u.betragOrg.isZero() ? Decimal() : minus(u.betragOrg, u.betrag);
            z.konto = a.konto;
            z.blz = a.blz;
            z.bank = blz.name(a.blz);
            z.anfangssaldo = a.anfangssaldo;
            z.endsaldo = a.endsaldo;
            z.nrkonto = seite;
            z.referenz = u.zweck;
            int anzahl = 0;
            const OffeneRechnung* erste = nullptr;
            for (const std::size_t k : index.kandidaten(u.zweck, u.zweckFlach))
                if (const OffeneRechnung& r = offen[k]; kommtVor(u.zweck, r.nr) || kommtVor(u.zweckFlach, r.nr)) {
                    if (!erste)
                        erste = &r;
                    ++anzahl;
                }
            uebernehmen(z, erste);
            if (anzahl > 1)
                z.hinweis = QStringLiteral("mehrere Rechnungen passen");
            if (erste)
                ++treffer[erste->id];
            out.push_back(std::move(z));
        }
    }
    std::set<qint64> ids;
    for (const auto& z : out)
        if (z.regId)
            ids.insert(z.regId);
    const auto gezahlt = bezahlt(database, ids);
    FruehereZahlungen frueher(database);
    for (Auszugszeile& z : out) {
        z.betragOP = z.betrag;
        if (frueher.gebucht(z))
            z.hinweis = QStringLiteral("bereits gebucht");
        if (!z.regId)
            continue;
        const auto it = gezahlt.find(z.regId);
        const Decimal summe = it == gezahlt.end() ? Decimal() : it->second;
        z.betragOP = minus(z.betrag, summe);
        // A note already given stands; otherwise the first reason not to book.
        if (z.hinweis.isEmpty()) {
            if (!summe.isZero())
                z.hinweis = QStringLiteral("Zahlungen vorhanden");
            else if (treffer[z.regId] > 1)
                z.hinweis = QStringLiteral("Rechnung mehrfach im Auszug");
            else if (z.betrag != z.rgbetrag)
                z.hinweis = QStringLiteral("Betrag weicht ab");
        }
        z.buchen = z.hinweis.isEmpty();
    }
    return out;
}

void rechnungZuordnen(db::Database& database, Auszugszeile& zeile, qint64 rechnung) {
    const auto offen = offeneRechnungen(database);
    const OffeneRechnung* r = nullptr;
    for (const auto& o : offen)
        if (o.id == rechnung)
            r = &o;
    uebernehmen(zeile, r);
}

BuchenErgebnis auszugBuchen(db::DataSession& session, const std::vector<Auszugszeile>& zeilen,
                            const sales::Zahlungseinstellungen& einstellungen) {
    namespace Z = F::zahlungen;
    BuchenErgebnis out;
    db::Database& database = session.database();
    try {
        db::Transaction tx(database);
        std::vector<qint64> rechnungen;
        for (const Auszugszeile& z : zeilen) {
            if (!z.buchen || z.regId <= 0)
                continue;
            const qint64 zah = session.insertRow(QString::fromLatin1(Z::kTable),
                                                 {{QString::fromLatin1(Z::zah_naufid), z.regId},
                                                  {QString::fromLatin1(Z::zah_nadrid), z.adrnr},
                                                  {QString::fromLatin1(Z::zah_nbetrag), z.betrag.toString(2)},
                                                  {QString::fromLatin1(Z::zah_ddatum), z.valuta},
                                                  {QString::fromLatin1(Z::zah_ckonto), z.auszug}});
            sales::ListenAnfrage anfrage;
            anfrage.zahId = zah;
            anfrage.neu = true;
            anfrage.ziel = z.regId;
            anfrage.zahler = z.adrnr;
            anfrage.datum = z.valuta;
            sales::Zuordnung zuordnung;
            zuordnung.zeilen = sales::offenePostenAufbauen(database, anfrage, einstellungen);
            zuordnung.betraege.betrag = z.betrag;
            zuordnung.zahlungstabelle = einstellungen.zahlungstabelle;
            zuordnung.auftragswert = [&database](qint64 id) { return sales::getauftragswert(database, id); };
            int zeile = -1;
            for (int i = 0; i < int(zuordnung.zeilen.size()); ++i)
                if (zuordnung.zeilen[std::size_t(i)].aufNid == z.regId)
                    zeile = i;
            if (zeile < 0) {
                out.fehler = QStringLiteral("Rechnung %1 ist nicht mehr offen; es wurde nichts gebucht.").arg(z.rechnungnr);
                return out;
            }
            zuordnung.ankreuzen(zeile, true);
            const sales::Zahlungsdaten daten{zah, z.valuta, z.adrnr, z.name, QStringLiteral("Kontoauszug %1").arg(z.auszug)};
            if (!sales::zahlungBuchen(session, zuordnung, daten, einstellungen).gebucht) {
                out.fehler = QStringLiteral("Die Zahlung auf Rechnung %1 wurde nicht gebucht; es wurde nichts gebucht.").arg(z.rechnungnr);
                return out;
            }
            rechnungen.push_back(z.regId);
            ++out.gebucht;
        }
        if (!rechnungen.empty())
            sales::followup::pos_pruefen(session, rechnungen);
        tx.commit();
    } catch (const db::DbError& e) {
        out.gebucht = 0;
        out.fehler = QStringLiteral("Die Zahlungen wurden nicht gebucht: %1").arg(QString::fromUtf8(e.what()));
    }
    if (!out.fehler.isEmpty())
        out.gebucht = 0;
    return out;
}

}  // namespace mivo::exchange::accounting
