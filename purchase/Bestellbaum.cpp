#include "purchase/Bestellbaum.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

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

// A number as the engine handed it: its kind and its bits, or the text PostgreSQL hands a
// numeric column as. Equal keys give equal numbers, so a value met before is converted and
// formatted once (quantities and prices repeat a lot).
struct ZahlSchluessel {
    int typ = 0;
    quint64 bits = 0;
    QString text;
    bool operator==(const ZahlSchluessel&) const = default;
};
size_t qHash(const ZahlSchluessel& k, size_t seed = 0) { return qHashMulti(seed, k.typ, k.bits, k.text); }

std::optional<ZahlSchluessel> zahlSchluessel(const QVariant& v) {
    const int typ = v.metaType().id();
    if (v.isNull())
        return std::nullopt;
    if (typ == QMetaType::Double) {
        const double d = v.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        return ZahlSchluessel{typ, bits, {}};
    }
    if (typ == QMetaType::LongLong || typ == QMetaType::Int || typ == QMetaType::ULongLong || typ == QMetaType::UInt)
        return ZahlSchluessel{typ, quint64(v.toLongLong()), {}};
    if (typ == QMetaType::QString)
        return ZahlSchluessel{typ, 0, v.toString()};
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

namespace {

// What the tree reads of the positions and how each field becomes text.
struct Leseplan {
    QStringList felder;                 // the ones every row needs first, then those of the cells, once each
    std::vector<db::FieldMeta> meta;    // per field: as the catalog declares it
    std::vector<bool> numerisch;        // read as numbers (quantity and price always)
    std::vector<bool> klartext;         // its plain text is needed
    std::vector<bool> datum;            // a date shown as the list shows it
    std::vector<int> spalteFeld;        // per column: the field it shows, -1 for a computed cell
    std::vector<bool> formatiert;       // per column: a number shown with separators and decimals
};

// Ids and the number text are read as they are; quantity and price as numbers.
constexpr int kFeldId = 0, kFeldGruppe = 1, kFeldNummer = 2, kFeldMenge = 3, kFeldPreis = 4;

Leseplan planen(const db::Database& database, const std::vector<BaumSpalte>& spalten) {
    Leseplan p;
    p.felder = {n(B::bdt_nid), n(B::bdt_npogid), n(B::bdt_npos), n(B::bdt_nmenge), n(B::bdt_npreis)};
    p.numerisch = {false, false, false, true, true};
    bool mitText = false;
    for (const BaumSpalte& s : spalten) {
        int i = s.feld.isEmpty() ? -1 : int(p.felder.indexOf(s.feld));
        if (!s.feld.isEmpty() && i < 0) {
            p.felder << s.feld;
            p.numerisch.push_back(s.numerisch);
            i = int(p.felder.size()) - 1;
        }
        p.spalteFeld.push_back(i);
        p.formatiert.push_back(s.numerisch && (s.gerundet || s.feld.contains(QStringLiteral("preis"), Qt::CaseInsensitive)));
        mitText = mitText || bool(s.text);
    }
    // Only numbers shown as they are and computed cells need a number's plain text.
    p.klartext.assign(std::size_t(p.felder.size()), mitText);
    for (std::size_t c = 0; c < spalten.size(); ++c)
        if (p.spalteFeld[c] >= 0 && !p.formatiert[c])
            p.klartext[std::size_t(p.spalteFeld[c])] = true;
    p.klartext[kFeldNummer] = true;  // the position number sorts the rows
    // Numbers take the declared decimals, so that a plain number reads alike on either engine;
    // dates read as the list shows them, the empty date an empty cell.
    const db::Catalog* katalog = database.catalog();
    const db::TableMeta* t = katalog ? katalog->table(n(B::kTable)) : nullptr;
    for (int i = 0; i < p.felder.size(); ++i) {
        const db::FieldMeta* f = t ? t->field(p.felder.at(i)) : nullptr;
        db::FieldMeta m = f ? *f : db::FieldMeta{p.felder.at(i), p.numerisch[std::size_t(i)] ? db::FieldType::Double : db::FieldType::Character};
        p.datum.push_back(m.type == db::FieldType::Date || m.type == db::FieldType::DateTime);
        p.meta.push_back(std::move(m));
    }
    return p;
}

QHash<qint64, Gruppe> gruppenLesen(db::Database& database, qint64 besid) {
    QHash<qint64, Gruppe> gruppen;
    QSqlQuery& g = database.execCached(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cpos, G::pog_cgrp,
                                                   G::pog_nsort, G::kTable, G::pog_nbesid) +
                                           db::liveRows(database),
                                       {besid});
    while (g.next())
        gruppen.insert(g.value(0).toLongLong(), {g.value(1).toString().trimmed(), g.value(2).toString().trimmed(), g.value(3).toInt(), {}});
    g.finish();
    return gruppen;
}

QString datumText(const QVariant& v) {
    const QDate d = v.metaType().id() == QMetaType::QDate       ? v.toDate()
                    : v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date()
                                                                : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Reads the rows of the positions and builds their cells while the values are at hand. A value
// met before is converted and formatted once: quantities, prices and texts repeat a lot.
class Zeilenleser {
public:
    Zeilenleser(const Leseplan& plan, const std::vector<BaumSpalte>& spalten, const BaumOptionen& o)
        : plan_(plan), spalten_(spalten), o_(o), felder_(std::size_t(plan.felder.size())), zahlen_(felder_), schluessel_(felder_),
          bekannt_(felder_), texte_(felder_), gelesen_(felder_), formatiert_(spalten.size()) {}

    Zeile lesen(const db::ResultRows& r) {
        for (std::size_t f = 0; f < felder_; ++f)
            feldLesen(r, f);
        Zeile z;
        z.id = r.value(kFeldId).toLongLong();
        z.gruppe = r.value(kFeldGruppe).toLongLong();
        z.npos = texte_[kFeldNummer];
        z.zellen = zellen();
        return z;
    }
    const db::Decimal& zahl(std::size_t feld) const { return zahlen_[feld]; }

private:
    void feldLesen(const db::ResultRows& r, std::size_t f) {
        const int spalte = int(f);
        if (plan_.numerisch[f]) {
            const QVariant v = r.value(spalte);
            schluessel_[f] = zahlSchluessel(v);
            const auto neu = [&] {
                Zahl x{db::fromStorage(plan_.meta[f], v).toDecimal(), {}};
                if (plan_.klartext[f])
                    x.text = x.wert.toString();
                return x;
            };
            if (schluessel_[f]) {
                auto it = bekannt_[f].constFind(*schluessel_[f]);
                if (it == bekannt_[f].cend())
                    it = bekannt_[f].insert(*schluessel_[f], neu());
                zahlen_[f] = it->wert;
                texte_[f] = it->text;
            } else {
                Zahl x = neu();
                zahlen_[f] = x.wert;
                texte_[f] = std::move(x.text);
            }
        } else if (!plan_.klartext[f]) {
            texte_[f] = QString();
        } else if (plan_.datum[f]) {
            texte_[f] = datumText(r.value(spalte));
        } else {
            // A text as stored: one the row before held is taken again.
            const char* bytes = nullptr;
            int laenge = 0;
            if (!r.utf8Text(spalte, bytes, laenge)) {
                texte_[f] = r.value(spalte).toString().trimmed();
                gelesen_[f].clear();
                return;
            }
            std::string& vorher = gelesen_[f];
            if (std::size_t(laenge) != vorher.size() || std::memcmp(bytes, vorher.data(), vorher.size()) != 0) {
                vorher.assign(bytes, std::size_t(laenge));
                texte_[f] = QString::fromUtf8(bytes, laenge).trimmed();
            }
        }
    }

    QStringList zellen() {
        QStringList werte;
        QStringList out;
        out.reserve(qsizetype(spalten_.size()));
        for (std::size_t c = 0; c < spalten_.size(); ++c) {
            const BaumSpalte& s = spalten_[c];
            const int feld = plan_.spalteFeld[c];
            const int dez = s.gerundet ? 2 : o_.preisdez;
            QString t;
            // A field's formatted number depends on its value alone: formatted once per value.
            const std::optional<ZahlSchluessel>& k = feld >= 0 && !s.text ? schluessel_[std::size_t(feld)] : std::nullopt;
            if (plan_.formatiert[c] && k) {
                auto it = formatiert_[c].constFind(*k);
                if (it == formatiert_[c].cend())
                    it = formatiert_[c].insert(*k, baumZahl(zahlen_[std::size_t(feld)], dez));
                t = *it;
            } else {
                if (s.text && werte.isEmpty())
                    werte = QStringList(texte_.begin(), texte_.end());
                t = s.text ? s.text(werte) : feld >= 0 ? texte_[std::size_t(feld)] : QString();
                if (plan_.formatiert[c])
                    t = baumZahl(feld >= 0 && !s.text ? zahlen_[std::size_t(feld)] : expr::fn::val(t), dez);
            }
            if (o_.preiseVerdeckt && s.preisVerdeckt)
                t = sterne(t);
            out << std::move(t);
        }
        return out;
    }

    const Leseplan& plan_;
    const std::vector<BaumSpalte>& spalten_;
    const BaumOptionen& o_;
    const std::size_t felder_;
    std::vector<db::Decimal> zahlen_;
    std::vector<std::optional<ZahlSchluessel>> schluessel_;
    std::vector<QHash<ZahlSchluessel, Zahl>> bekannt_;
    std::vector<QString> texte_;            // the current row's plain texts, per field
    std::vector<std::string> gelesen_;      // the bytes they were made of
    std::vector<QHash<ZahlSchluessel, QString>> formatiert_;
};

// The positions as read, each group's total summed on the way.
std::vector<Zeile> zeilenLesen(db::Database& database, qint64 besid, const Leseplan& plan, const std::vector<BaumSpalte>& spalten,
                               const BaumOptionen& o, QHash<qint64, Gruppe>& gruppen) {
    QStringList spaltenSql;
    for (const QString& f : plan.felder)
        spaltenSql << db::Database::quote(f);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ").arg(spaltenSql.join(QStringLiteral(", ")), n(B::kTable), n(B::bdt_nbesid)) +
                        db::liveRows(database);
    static const std::vector<db::FieldMeta> keine;
    // SQLite's rows straight from the statement: the driver would make a value of every column.
    sqlite3_stmt* st = database.sqliteRead(sql, {besid});
    std::optional<db::ResultRows> rows;
    if (st)
        rows.emplace(st, keine);
    else
        rows.emplace(database.execCached(sql, {besid}, db::Database::Fetch::Drained), keine);
    struct Abschluss {
        db::ResultRows& r;
        ~Abschluss() { r.finish(); }
    } abschluss{*rows};
    Zeilenleser leser(plan, spalten, o);
    std::vector<Zeile> zeilen;
    while (rows->next()) {
        Zeile z = leser.lesen(*rows);
        z.sort = {0, 0};
        if (z.gruppe != 0) {
            auto it = gruppen.find(z.gruppe);
            z.sort = {1, it == gruppen.end() ? 0 : it->sort};
            if (it != gruppen.end())
                it->summe = plus(it->summe, mal(leser.zahl(kFeldMenge), leser.zahl(kFeldPreis)));
        }
        zeilen.push_back(std::move(z));
    }
    if (const QSqlError fehler = rows->error(); fehler.isValid())
        throw db::DbError(db::DbErrorKind::Other, fehler.databaseText().isEmpty() ? fehler.text() : fehler.databaseText(),
                          fehler.nativeErrorCode(), sql);
    return zeilen;
}

// Without group first, then by the group's sort number, then by position number; the rows stay
// where they are read, only their order is sorted.
std::vector<std::size_t> ordnen(const std::vector<Zeile>& zeilen) {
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
    return ordnung;
}

BaumKnoten ueberschrift(qint64 gruppe, const Gruppe& g, const std::vector<BaumSpalte>& spalten, const BaumOptionen& o) {
    BaumKnoten k;
    k.daten = -gruppe;
    k.ueberschrift = true;
    for (const BaumSpalte& s : spalten) {
        switch (gruppenquelle(s.caption)) {
        case Gruppenquelle::Nummer: k.zellen << g.cpos; break;
        case Gruppenquelle::Name: k.zellen << g.cgrp; break;
        case Gruppenquelle::Summe: {
            const QString t = baumZahl(g.summe, 2);
            k.zellen << (o.preiseVerdeckt ? sterne(t) : t);
            break;
        }
        case Gruppenquelle::Keine: k.zellen << QString(); break;
        }
    }
    return k;
}

// The nodes in their order: each group's heading before its first position, the group's
// positions below it; the running count greys every second node.
std::vector<BaumKnoten> knotenBauen(std::vector<Zeile>& zeilen, const QHash<qint64, Gruppe>& gruppen, const std::vector<BaumSpalte>& spalten,
                                    const BaumOptionen& o) {
    const std::vector<std::size_t> ordnung = ordnen(zeilen);
    std::vector<BaumKnoten> knoten;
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
            BaumKnoten k = ueberschrift(z.gruppe, *it, spalten, o);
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

}  // namespace

std::vector<BaumKnoten> bestellbaum(db::Database& database, qint64 besid, const std::vector<BaumSpalte>& eingabe,
                                    const BaumOptionen& o) {
    std::vector<BaumSpalte> spalten = eingabe;
    std::stable_sort(spalten.begin(), spalten.end(), [](const BaumSpalte& a, const BaumSpalte& b) { return a.sort < b.sort; });
    const Leseplan plan = planen(database, spalten);
    QHash<qint64, Gruppe> gruppen = gruppenLesen(database, besid);
    std::vector<Zeile> zeilen = zeilenLesen(database, besid, plan, spalten, o, gruppen);
    if (zeilen.empty()) {
        BaumKnoten k;
        k.zellen << QStringLiteral("Keine Position");
        return {k};
    }
    return knotenBauen(zeilen, gruppen, spalten, o);
}

}  // namespace mivo::purchase
