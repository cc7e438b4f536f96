#include "purchase/Bestellbaum.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <optional>

namespace mivo::purchase {

namespace B = mivo::fields::bestelldetails;
namespace G = mivo::fields::posgruppen;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

struct Gruppe {
    QString cpos, cgrp;
    int sort = 0;
    db::Decimal summe;
};

// A position as read, with its cells built once while its values are at hand.
struct Zeile {
    qint64 id = 0;
    qint64 gruppe = 0;
    QString npos;
    QStringList zellen;
    std::pair<int, int> sort;
};

QString sterne(const QString& text) { return QString(std::max<qsizetype>(text.size(), 1), QLatin1Char('*')); }

// A number as the engine handed it: its kind and its bits. Equal keys give equal numbers, so a
// value met before is converted and formatted once (quantities and prices repeat a lot).
struct ZahlSchluessel {
    int typ = 0;
    quint64 bits = 0;
    bool operator==(const ZahlSchluessel&) const = default;
};
size_t qHash(const ZahlSchluessel& k, size_t seed = 0) { return qHashMulti(seed, k.typ, k.bits); }

std::optional<ZahlSchluessel> zahlSchluessel(const QVariant& v) {
    const int typ = v.metaType().id();
    if (v.isNull())
        return std::nullopt;
    if (typ == QMetaType::Double) {
        const double d = v.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return ZahlSchluessel{typ, bits};
    }
    if (typ == QMetaType::LongLong || typ == QMetaType::Int || typ == QMetaType::ULongLong || typ == QMetaType::UInt)
        return ZahlSchluessel{typ, quint64(v.toLongLong())};
    return std::nullopt;
}

struct Zahl {
    db::Decimal wert;
    QString text;  // plain, when a cell or a computed cell needs it
};

}  // namespace

Gruppenquelle gruppenquelle(const QString& caption) {
    const QString c = caption.trimmed();
    if (c == u"Pos")
        return Gruppenquelle::Nummer;
    if (c.startsWith(QStringLiteral("Artikel")))
        return Gruppenquelle::Name;
    if (c == u"GP")
        return Gruppenquelle::Summe;
    return Gruppenquelle::Keine;
}

QString baumZahl(const db::Decimal& wert, int dez) {
    // German marks: thousands separated by ".", decimals by ","; built in one pass, as every
    // price cell of the tree comes through here.
    const QString t = gerundet(wert, dez).toString();
    const QChar* z = t.constData();
    qsizetype laenge = t.size();
    const bool minus = laenge > 0 && z[0] == QLatin1Char('-');
    if (minus) {
        ++z;
        --laenge;
    }
    qsizetype punkt = 0;
    while (punkt < laenge && z[punkt] != QLatin1Char('.'))
        ++punkt;
    QString aus;
    aus.reserve(1 + punkt + punkt / 3 + 1 + dez);
    bool nichtNull = false;
    for (qsizetype i = 0; i < punkt; ++i) {
        if (i > 0 && (punkt - i) % 3 == 0)
            aus += QLatin1Char('.');
        aus += z[i];
        nichtNull = nichtNull || (z[i] >= QLatin1Char('1') && z[i] <= QLatin1Char('9'));
    }
    if (dez > 0) {
        aus += QLatin1Char(',');
        for (int i = 0; i < dez; ++i) {
            const qsizetype k = punkt + 1 + i;
            const QChar c = k < laenge ? z[k] : QLatin1Char('0');
            aus += c;
            nichtNull = nichtNull || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
        }
    }
    return minus && nichtNull ? QLatin1Char('-') + aus : aus;
}

QString spaltenweiteSchluessel(const QString& caption) { return QStringLiteral("bestell") + caption.trimmed(); }

std::vector<BaumKnoten> bestellbaum(db::Database& database, qint64 besid, const std::vector<BaumSpalte>& eingabe,
                                    const BaumOptionen& o) {
    std::vector<BaumSpalte> spalten = eingabe;
    std::stable_sort(spalten.begin(), spalten.end(), [](const BaumSpalte& a, const BaumSpalte& b) { return a.sort < b.sort; });

    // The fields the cells read, once each, after the ones every row needs.
    QStringList felder{n(B::bdt_nid), n(B::bdt_npogid), n(B::bdt_npos), n(B::bdt_nmenge), n(B::bdt_npreis)};
    std::vector<int> spalteFeld;
    // Ids and the number text are read as they are; quantity and price as numbers.
    std::vector<bool> numerischesFeld{false, false, false, true, true};
    for (const BaumSpalte& s : spalten) {
        int i = s.feld.isEmpty() ? -1 : int(felder.indexOf(s.feld));
        if (!s.feld.isEmpty() && i < 0) {
            felder << s.feld;
            numerischesFeld.push_back(s.numerisch);
            i = int(felder.size()) - 1;
        }
        spalteFeld.push_back(i);
    }

    QHash<qint64, Gruppe> gruppen;
    QSqlQuery& g = database.execCached(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cpos, G::pog_cgrp,
                                            G::pog_nsort, G::kTable, G::pog_nbesid) +
                                    db::liveRows(database),
                                {besid});
    while (g.next())
        gruppen.insert(g.value(0).toLongLong(), {g.value(1).toString().trimmed(), g.value(2).toString().trimmed(), g.value(3).toInt(), {}});
    g.finish();

    std::vector<bool> preisSpalte;
    bool mitText = false;
    for (const BaumSpalte& s : spalten) {
        preisSpalte.push_back(s.feld.contains(QStringLiteral("preis"), Qt::CaseInsensitive));
        mitText = mitText || bool(s.text);
    }
    // Only numbers shown as they are and computed cells need a number's plain text.
    std::vector<bool> klartext(std::size_t(felder.size()), mitText);
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const BaumSpalte& s = spalten[i];
        if (spalteFeld[i] >= 0 && !(s.numerisch && (s.gerundet || preisSpalte[i])))
            klartext[std::size_t(spalteFeld[i])] = true;
    }
    klartext[2] = true;  // the position number sorts the rows
    // Dates read as the list shows them; the empty date stays an empty cell.
    std::vector<bool> datumsFeld(std::size_t(felder.size()), false);
    if (const db::Catalog* katalog = database.catalog())
        if (const db::TableMeta* t = katalog->table(n(B::kTable)))
            for (int i = 0; i < felder.size(); ++i)
                if (const db::FieldMeta* f = t->field(felder.at(i)))
                    datumsFeld[std::size_t(i)] = f->type == db::FieldType::Date || f->type == db::FieldType::DateTime;

    QStringList spaltenSql;
    for (const QString& f : felder)
        spaltenSql << db::Database::quote(f);
    QSqlQuery& q = database.execCached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ")
                                        .arg(spaltenSql.join(QStringLiteral(", ")), n(B::kTable), n(B::bdt_nbesid)) +
                                    db::liveRows(database),
                                {besid}, db::Database::Fetch::Drained);
    std::vector<Zeile> zeilen;
    QStringList werte;
    std::vector<db::Decimal> zahlen(std::size_t(felder.size()));
    std::vector<std::optional<ZahlSchluessel>> schluessel(std::size_t(felder.size()));
    std::vector<QHash<ZahlSchluessel, Zahl>> bekannt(std::size_t(felder.size()));
    std::vector<QHash<ZahlSchluessel, QString>> formatiert(spalten.size());
    werte.reserve(felder.size());
    while (q.next()) {
        Zeile z;
        werte.clear();
        for (int i = 0; i < felder.size(); ++i) {
            const std::size_t f = std::size_t(i);
            if (numerischesFeld[f]) {
                const QVariant v = q.value(i);
                schluessel[f] = zahlSchluessel(v);
                const auto neu = [&] {
                    Zahl x{db::fromVariant(v).toDecimal(), {}};
                    if (klartext[f])
                        x.text = x.wert.toString();
                    return x;
                };
                if (schluessel[f]) {
                    auto it = bekannt[f].constFind(*schluessel[f]);
                    if (it == bekannt[f].cend())
                        it = bekannt[f].insert(*schluessel[f], neu());
                    zahlen[f] = it->wert;
                    werte << it->text;
                } else {
                    Zahl x = neu();
                    zahlen[f] = x.wert;
                    werte << std::move(x.text);
                }
            } else if (datumsFeld[f] && klartext[f]) {
                const QVariant v = q.value(i);
                const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate()
                                : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date()
                                                                            : QDate::fromString(v.toString().left(10), Qt::ISODate);
                werte << (d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            } else {
                werte << (klartext[f] ? q.value(i).toString().trimmed() : QString());
            }
        }
        z.id = q.value(0).toLongLong();
        z.gruppe = q.value(1).toLongLong();
        z.npos = werte.at(2);
        z.sort = {0, 0};
        if (z.gruppe != 0) {
            auto it = gruppen.find(z.gruppe);
            z.sort = {1, it == gruppen.end() ? 0 : it->sort};
            if (it != gruppen.end())
                it->summe = plus(it->summe, mal(zahlen[3], zahlen[4]));
        }
        z.zellen.reserve(qsizetype(spalten.size()));
        for (std::size_t c = 0; c < spalten.size(); ++c) {
            const BaumSpalte& s = spalten[c];
            const int feld = spalteFeld[c];
            const bool format = s.numerisch && (s.gerundet || preisSpalte[c]);
            const int dez = s.gerundet ? 2 : o.preisdez;
            // A field's formatted number depends on its value alone: formatted once per value.
            const std::optional<ZahlSchluessel>& k = feld >= 0 && !s.text ? schluessel[std::size_t(feld)] : std::nullopt;
            if (format && k) {
                auto it = formatiert[c].constFind(*k);
                if (it == formatiert[c].cend())
                    it = formatiert[c].insert(*k, baumZahl(zahlen[std::size_t(feld)], dez));
                QString t = *it;
                if (o.preiseVerdeckt && s.preisVerdeckt)
                    t = sterne(t);
                z.zellen << std::move(t);
                continue;
            }
            QString t = s.text ? s.text(werte) : feld >= 0 ? werte.at(feld) : QString();
            const auto zahl = [&] { return feld >= 0 && !s.text ? zahlen[std::size_t(feld)] : expr::fn::val(t); };
            if (format)
                t = baumZahl(zahl(), dez);
            if (o.preiseVerdeckt && s.preisVerdeckt)
                t = sterne(t);
            z.zellen << std::move(t);
        }
        zeilen.push_back(std::move(z));
    }
    q.finish();
    // Without group first, then by the group's sort number, then by position number; the rows
    // stay where they are read, only their order is sorted.
    std::vector<std::size_t> ordnung(zeilen.size());
    for (std::size_t i = 0; i < ordnung.size(); ++i)
        ordnung[i] = i;
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](std::size_t x, std::size_t y) {
        const Zeile& a = zeilen[x];
        const Zeile& b = zeilen[y];
        if (a.sort != b.sort)
            return a.sort < b.sort;
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        return a.npos < b.npos;
    });

    std::vector<BaumKnoten> knoten;
    if (zeilen.empty()) {
        BaumKnoten k;
        k.zellen << QStringLiteral("Keine Position");
        knoten.push_back(k);
        return knoten;
    }
    int zaehler = 0;
    knoten.reserve(zeilen.size() + std::size_t(gruppen.size()));
    std::vector<bool> gelesen(zeilen.size(), false);
    QHash<qint64, std::vector<std::size_t>> gruppenZeilen;
    for (std::size_t i : ordnung)
        if (zeilen[i].gruppe != 0)
            gruppenZeilen[zeilen[i].gruppe].push_back(i);
    const auto position = [&](Zeile& z, int ebene) {
        BaumKnoten k;
        k.daten = z.id;
        k.ebene = ebene;
        k.zellen = std::move(z.zellen);
        k.grau = zaehler % 2 == 0;
        knoten.push_back(std::move(k));
    };
    for (std::size_t i : ordnung) {
        if (gelesen[i])
            continue;
        Zeile& z = zeilen[i];
        ++zaehler;
        if (z.gruppe == 0) {
            position(z, 1);
            gelesen[i] = true;
            continue;
        }
        const auto it = gruppen.constFind(z.gruppe);
        const bool da = it != gruppen.cend();
        if (da) {
            BaumKnoten k;
            k.daten = -z.gruppe;
            k.ueberschrift = true;
            for (const BaumSpalte& s : spalten) {
                switch (gruppenquelle(s.caption)) {
                case Gruppenquelle::Nummer: k.zellen << it->cpos; break;
                case Gruppenquelle::Name: k.zellen << it->cgrp; break;
                case Gruppenquelle::Summe: {
                    const QString t = baumZahl(it->summe, 2);
                    k.zellen << (o.preiseVerdeckt ? sterne(t) : t);
                    break;
                }
                case Gruppenquelle::Keine: k.zellen << QString(); break;
                }
            }
            k.grau = zaehler % 2 == 0;
            knoten.push_back(std::move(k));
        }
        for (std::size_t j : gruppenZeilen.value(z.gruppe)) {
            if (gelesen[j])
                continue;
            ++zaehler;
            position(zeilen[j], da ? 2 : 1);
            gelesen[j] = true;
        }
    }
    return knoten;
}

}  // namespace mivo::purchase
