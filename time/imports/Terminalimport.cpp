#include "time/imports/Terminalimport.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/dbf/DbfTable.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/imports/Herkunft.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::zeit::importe {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace T = mivo::fields::tagplan;
namespace P = mivo::fields::person;
namespace W = mivo::fields::arbeitsschritte;
namespace U = mivo::fields::auftrag;

namespace {

QString n(const char* feld) { return QString::fromUtf8(feld); }
const QString kQuelle = QStringLiteral("kaba");

struct Stempel {
    QDate datum;
    qint64 marke = 0;
    double nummer = 0;
    int art = 0;
    QTime ang, gest;
};

struct Arbeit {
    QDate datum;
    qint64 marke = 0;
    QTime start, ende;
    double zeit = 0;
    QString auftrag;  // def_auknr as text
    qint64 schritt = 0;
};

// The reader gives a date field as its text yyyymmdd.
QDate datumAus(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyyMMdd"));
}

double stunden(const QTime& von, const QTime& bis) { return von.secsTo(bis) / 3600.0; }

QString zahltext(const QVariant& v) {
    const double d = v.toDouble();
    if (std::floor(d) == d)
        return QString::number(qint64(d));
    return v.toString().trimmed();
}

// The table file of that name in the folder, in any case of its name.
QString tabellendatei(const QString& ordner, const QString& name) {
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.dbf")}, QDir::Files);
    for (const QString& d : dateien)
        if (d.compare(name + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0)
            return QDir(ordner).filePath(d);
    return {};
}

std::optional<dbf::DbfTable> lesen(const QString& ordner, const QString& name, const QStringList& spalten, Importbericht& b) {
    const QString pfad = tabellendatei(ordner, name);
    if (pfad.isEmpty()) {
        b.fehler(QStringLiteral("Die Terminaltabelle „%1“ fehlt im Ordner %2; es wurde nichts eingelesen.")
                     .arg(name, QDir::toNativeSeparators(ordner)));
        return std::nullopt;
    }
    QString fehler;
    auto t = dbf::DbfTable::read(pfad, &fehler);
    if (!t) {
        b.fehler(QStringLiteral("Die Terminaltabelle „%1“ kann nicht gelesen werden (%2); es wurde nichts eingelesen.").arg(name, fehler));
        return std::nullopt;
    }
    for (const QString& s : spalten)
        if (!t->hasColumn(s)) {
            b.fehler(QStringLiteral("Der Terminaltabelle „%1“ fehlt die Spalte „%2“; es wurde nichts eingelesen.").arg(name, s));
            return std::nullopt;
        }
    return t;
}

// Row positions of a cursor by a key the caller builds, over live and deleted rows.
template <class Key, class F>
QHash<Key, int> zeilenNach(db::Cursor& c, F schluessel) {
    QHash<Key, int> out;
    for (int r = 0; r < c.rowCount(); ++r) {
        c.go(r);
        out.insert(schluessel(c), r);
    }
    return out;
}

}  // namespace

QTime uhrzahl(double wert) {
    if (wert < 0)
        return {};
    const int hundertstel = int(std::lround(wert * 100));
    const int h = hundertstel / 100, m = hundertstel % 100;
    if (m > 59 || h > 24 || (h == 24 && m > 0))
        return {};
    return h == 24 ? QTime(23, 59, 59) : QTime(h, m);
}

Importbericht terminalImport(db::DataSession& s, const Terminalauftrag& auftrag) {
    Importbericht b;
    db::Database& db = s.database();

    // 1. The terminal folder and its tables, read whole before anything is written.
    if (auftrag.ordner.trimmed().isEmpty() || !QFileInfo(auftrag.ordner).isDir())
        return b.fehler(QStringLiteral("Der Ordner der Terminaldaten „%1“ fehlt (Einstellung kabapath); es wurde nichts eingelesen.")
                            .arg(QDir::toNativeSeparators(auftrag.ordner)));
    const auto mvs = lesen(auftrag.ordner, QStringLiteral("mvs"),
                           {QStringLiteral("mvs_datum"), QStringLiteral("mvs_prsnr"), QStringLiteral("mvs_stpnr"), QStringLiteral("mvs_art"),
                            QStringLiteral("mvs_ang"), QStringLiteral("mvs_gest")},
                           b);
    if (!mvs)
        return b;
    const auto def = lesen(auftrag.ordner, QStringLiteral("def"),
                           {QStringLiteral("def_datum"), QStringLiteral("def_prsnr"), QStringLiteral("def_start"), QStringLiteral("def_ende"),
                            QStringLiteral("def_zeit"), QStringLiteral("def_auknr"), QStringLiteral("def_aupnr")},
                           b);
    if (!def)
        return b;

    // 2./3. Stamps up to today by badge and day; the period from the first to the last date.
    std::map<std::pair<qint64, QDate>, std::vector<Stempel>> stempelJe;
    QDate von, bis;
    int ungueltig = 0;
    for (int r = 0; r < mvs->count(); ++r) {
        if (mvs->deleted(r))
            continue;
        Stempel st;
        st.datum = datumAus(mvs->value(r, QStringLiteral("mvs_datum")));
        st.marke = qint64(mvs->value(r, QStringLiteral("mvs_prsnr")).toDouble());
        st.nummer = mvs->value(r, QStringLiteral("mvs_stpnr")).toDouble();
        st.art = int(mvs->value(r, QStringLiteral("mvs_art")).toDouble());
        st.ang = uhrzahl(mvs->value(r, QStringLiteral("mvs_ang")).toDouble());
        st.gest = uhrzahl(mvs->value(r, QStringLiteral("mvs_gest")).toDouble());
        if (!st.datum.isValid() || st.marke <= 0 || !st.ang.isValid() || !st.gest.isValid()) {
            ++ungueltig;
            continue;
        }
        if (st.datum > auftrag.heute)
            continue;
        von = von.isValid() ? std::min(von, st.datum) : st.datum;
        bis = bis.isValid() ? std::max(bis, st.datum) : st.datum;
        stempelJe[{st.marke, st.datum}].push_back(st);
    }
    if (ungueltig > 0)
        b.meldungen << QStringLiteral("%1 Stempel ohne gültiges Datum, Ausweis oder Uhrzeit wurden übergangen.").arg(ungueltig);
    QHash<QPair<qint64, QDate>, std::vector<Arbeit>> arbeiten;
    for (int r = 0; r < def->count(); ++r) {
        if (def->deleted(r))
            continue;
        Arbeit a;
        a.datum = datumAus(def->value(r, QStringLiteral("def_datum")));
        a.marke = qint64(def->value(r, QStringLiteral("def_prsnr")).toDouble());
        a.start = uhrzahl(def->value(r, QStringLiteral("def_start")).toDouble());
        a.ende = uhrzahl(def->value(r, QStringLiteral("def_ende")).toDouble());
        a.zeit = def->value(r, QStringLiteral("def_zeit")).toDouble();
        a.auftrag = zahltext(def->value(r, QStringLiteral("def_auknr")));
        a.schritt = qint64(def->value(r, QStringLiteral("def_aupnr")).toDouble());
        if (!a.datum.isValid() || !a.start.isValid() || !a.ende.isValid())
            continue;
        arbeiten[{a.marke, a.datum}].push_back(a);
    }
    if (stempelJe.empty()) {
        b.meldungen << QStringLiteral("Die Terminaltabellen enthalten keine Stempel bis heute; es gab nichts einzulesen.");
        return b;
    }
    for (auto& v : arbeiten)
        std::stable_sort(v.begin(), v.end(), [](const Arbeit& x, const Arbeit& y) { return x.start < y.start; });

    // 4. Persons by badge; badges nobody carries get a person "unbekannt <n>".
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral();
    QHash<qint64, qint64> personDer;
    QHash<qint64, QString> namen;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE 1 = 1", P::per_nid, P::per_cnummer, P::per_cname, P::kTable) + live +
                              db::sqlText(u" ORDER BY {}", P::per_nid));
        while (q.next()) {
            bool ok = false;
            const qint64 nr = q.value(1).toString().trimmed().toLongLong(&ok);
            if (ok && nr > 0 && !personDer.contains(nr)) {
                personDer.insert(nr, q.value(0).toLongLong());
                namen.insert(q.value(0).toLongLong(), q.value(2).toString().trimmed());
            }
        }
    }
    db::Cursor& personen = s.openTable(n(P::kTable), QStringLiteral("kaba_person"), db::OpenSpec::none());
    for (const auto& [k, v] : stempelJe) {
        if (personDer.contains(k.first))
            continue;
        const qint64 id = personen.appendWithDefaults();
        personen.setValue(n(P::per_cname), QStringLiteral("unbekannt ") + QString::number(k.first));
        personen.setValue(n(P::per_cnummer), QString::number(k.first));
        personDer.insert(k.first, id);
        namen.insert(id, QStringLiteral("unbekannt ") + QString::number(k.first));
        b.meldungen << QStringLiteral("Ausweis %1 gehört keiner Person; die Person „unbekannt %1“ wurde angelegt.").arg(k.first);
    }

    // The rows the run may touch, deleted ones included: bookings and day plans of the period,
    // the working days of the period.
    Herkunft herkunft(s, kQuelle);
    db::Cursor* buchungen = nullptr;
    db::Cursor* plaene = nullptr;
    {
        db::DataSession::ShowDeletedScope mitGeloeschten(s);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} >= ? AND {} < ?", I::ist_ddatum2, I::ist_ddatum2);
        spec.params = {stempel(von), stempel(bis.addDays(1))};
        buchungen = &s.openTable(n(I::kTable), QStringLiteral("kaba_istzeit"), spec);
        db::OpenSpec tp;
        tp.where = db::sqlText(u"{} >= ? AND {} <= ?", T::tag_dfert, T::tag_dfert);
        tp.params = {von, bis};
        plaene = &s.openTable(n(T::kTable), QStringLiteral("kaba_tagplan"), tp);
    }
    db::OpenSpec tageSpec;
    tageSpec.where = db::sqlText(u"{} >= ? AND {} <= ?", A::azi_ddatum, A::azi_ddatum);
    tageSpec.params = {von, bis};
    db::Cursor& tage = s.openTable(n(A::kTable), QStringLiteral("kaba_tage"), tageSpec);
    db::Cursor& schritte = s.openTable(n(W::kTable), QStringLiteral("kaba_schritte"), db::OpenSpec::none());

    const QString tIst = n(I::kTable), tTag = n(T::kTable), tAzi = n(A::kTable);
    auto buchungZeile = zeilenNach<qint64>(*buchungen, [](db::Cursor& c) { return c.id(); });
    auto planZeile = zeilenNach<qint64>(*plaene, [](db::Cursor& c) { return c.id(); });
    using Planschluessel = std::tuple<qint64, QDate, qint64, qint64>;
    std::map<Planschluessel, int> planerPlan;  // live plans made by the planner
    for (int r = 0; r < plaene->rowCount(); ++r) {
        plaene->go(r);
        if (plaene->isDeleted() || herkunft.stammtVonHier(tTag, plaene->id()))
            continue;
        planerPlan.emplace(Planschluessel{plaene->value(n(T::tag_nperid1)).toInt(), plaene->value(n(T::tag_dfert)).toDate(),
                                          plaene->value(n(T::tag_narbid)).toInt(), plaene->value(n(T::tag_naufid)).toInt()},
                           r);
    }
    QHash<QPair<qint64, QDate>, int> tagZeile;
    for (int r = 0; r < tage.rowCount(); ++r) {
        tage.go(r);
        if (!tage.isDeleted())
            tagZeile.insert({tage.value(n(A::azi_nperid)).toInt(), tage.value(n(A::azi_ddatum)).toDate()}, r);
    }

    // 5.2 The import's own bookings and plans of the period are taken away first; the planner's
    // plans give back the hours the import added to them.
    for (auto it = herkunft.alle(tIst).begin(); it != herkunft.alle(tIst).end(); ++it)
        if (const auto z = buchungZeile.find(it.value()); z != buchungZeile.end()) {
            buchungen->go(*z);
            if (!buchungen->isDeleted())
                buchungen->markDeleted();
        }
    for (auto it = herkunft.alle(tTag).begin(); it != herkunft.alle(tTag).end(); ++it) {
        const auto z = planZeile.find(it.value());
        if (z == planZeile.end())
            continue;
        plaene->go(*z);
        if (it.key().startsWith(u'#')) {
            const double anteil = herkunft.anteil(tTag, it.value());
            plaene->go(*z);
            if (anteil != 0) {
                plaene->setValue(n(T::tag_tist), db::Value::numeric(runden2(plaene->value(n(T::tag_tist)).toDouble() - anteil), 2));
                herkunft.anteilSetzen(tTag, it.value(), 0);
            }
        } else if (!plaene->isDeleted()) {
            plaene->markDeleted();
        }
    }

    // Restores the row the key made, or appends one and notes it.
    const auto zeileFuer = [&](db::Cursor& c, QHash<qint64, int>& zeilen, const QString& tabelle, const QString& schluessel) {
        const qint64 id = herkunft.ziel(tabelle, schluessel);
        if (id != 0)
            if (const auto z = zeilen.find(id); z != zeilen.end()) {
                c.go(*z);
                if (c.isDeleted())
                    c.recall();
                return;
            }
        const qint64 neu = c.appendWithDefaults();
        zeilen.insert(neu, c.position());
        herkunft.merken(tabelle, schluessel, neu);
    };

    Modellabfrage modelle(db);
    QHash<QString, qint64> auftraege;
    QHash<qint64, qint64> kostenstelle;  // work step -> its cost centre
    QSet<qint64> neueSchritte;
    QHash<qint64, double> planerZuwachs;  // planner's plan id -> hours the bookings add this run
    QSet<qint64> eigenePlaene;
    const auto auftragsId = [&](const QString& nr) -> qint64 {
        if (auto it = auftraege.find(nr); it != auftraege.end())
            return *it;
        const qint64 id = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::auf_nid, U::kTable, U::auf_cfaufnr) + live, {nr}).toLongLong();
        auftraege.insert(nr, id);
        return id;
    };
    const auto schrittKostenstelle = [&](qint64 schritt) -> qint64 {
        if (schritt == 0)
            return 0;
        if (auto it = kostenstelle.find(schritt); it != kostenstelle.end())
            return *it;
        const QVariant k = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", W::arb_nkosid, W::kTable, W::arb_nid) + live, {schritt});
        if (!k.isValid() && !neueSchritte.contains(schritt)) {
            schritte.appendWithDefaults(false);
            schritte.setValue(n(W::arb_nid), schritt);
            schritte.setValue(n(W::arb_cbez), QStringLiteral("NN"));
            schritte.setValue(n(W::arb_ckbez), QStringLiteral("NN"));
            neueSchritte.insert(schritt);
            b.meldungen << QStringLiteral("Arbeitsschritt %1 fehlte und wurde als „NN“ angelegt.").arg(schritt);
        }
        kostenstelle.insert(schritt, k.toLongLong());
        return k.toLongLong();
    };

    // 5. Every stamped day of every badge.
    for (const auto& [k, liste] : stempelJe) {
        const qint64 marke = k.first;
        const QDate tag = k.second;
        const qint64 person = personDer.value(marke);
        const QString basis = QString::number(marke) + u'|' + tag.toString(Qt::ISODate);
        std::vector<Stempel> st = liste;
        std::stable_sort(st.begin(), st.end(), [](const Stempel& x, const Stempel& y) { return x.nummer < y.nummer; });

        // 5.1 Target hours from the model.
        const Tagesmodell m = modelle.wotag(tag, {}, person);
        const double soll = (m.art == 0 || istFeiertagsart(m.art)) ? 0 : m.zeile().stunden;
        // 5.4-5.6 Times, break, duration.
        const QTime vonZeit = st.front().ang, bisZeit = st.back().ang;
        double pause = 0;
        for (std::size_t i = 0; i + 1 < st.size(); ++i)
            if (st[i].art == 2 && st[i + 1].art == 1)
                pause += std::max(0.0, stunden(st[i].ang, st[i + 1].ang));
        pause = runden2(pause);
        const double dauer = runden2(std::max(0.0, stunden(vonZeit, bisZeit)));
        const QDateTime kommt(tag, st.front().gest), geht(tag, st.back().gest);

        // 5.7 The working day: made when missing; a day entered here stays as it is.
        qint64 tagId = 0;
        if (const auto z = tagZeile.find({person, tag}); z != tagZeile.end()) {
            tage.go(*z);
            tagId = tage.id();
            if (!herkunft.stammtVonHier(tAzi, tagId))
                b.meldungen << QStringLiteral("%1, %2: Der Arbeitstag ist bereits erfasst; Von, Bis und Stunden bleiben, die Terminalbuchungen "
                                              "werden ihm zugeordnet.")
                                   .arg(namen.value(person), tag.toString(QStringLiteral("dd.MM.yyyy")));
        } else {
            tagId = tage.appendWithDefaults();
            tage.setValue(n(A::azi_ddatum), tag);
            tage.setValue(n(A::azi_nperid), person);
            tage.setValue(n(A::azi_cvon), vonZeit.toString(QStringLiteral("hh:mm")));
            tage.setValue(n(A::azi_cbis), bisZeit.toString(QStringLiteral("hh:mm")));
            tage.setValue(n(A::azi_npause), db::Value::numeric(pause, 2));
            tage.setValue(n(A::azi_nstd), db::Value::numeric(runden2(dauer - pause), 2));
            tage.setValue(n(A::azi_nstueber), db::Value::numeric(runden2(dauer - soll), 2));
            tagZeile.insert({person, tag}, tage.position());
            herkunft.merken(tAzi, QStringLiteral("tag|") + basis, tagId);
            ++b.tage;
        }

        // 5.8/5.9 Come and go.
        const auto stempelbuchung = [&](const QString& art, int nart, const QDateTime& zeit) {
            zeileFuer(*buchungen, buchungZeile, tIst, art + u'|' + basis);
            buchungen->setValue(n(I::ist_nperid), person);
            buchungen->setValue(n(I::ist_ddatum), zeit);
            buchungen->setValue(n(I::ist_nart), nart);
            buchungen->setValue(n(I::ist_ddatum2), zeit);
            ++b.buchungen;
        };
        stempelbuchung(QStringLiteral("kommt"), 7, kommt);
        if (geht > kommt)
            stempelbuchung(QStringLiteral("geht"), 8, geht);

        // 5.10 Work bookings and their day plans.
        QHash<QString, int> gleicherBeginn;
        for (const Arbeit& a : arbeiten.value({marke, tag})) {
            const QDateTime beginn(tag, a.start), ende(tag, a.ende);
            const QString nummer = a.auftrag.left(5), marke6 = a.auftrag.left(6);
            const qint64 aufid = auftragsId(nummer);
            const qint64 kosid = schrittKostenstelle(a.schritt);
            const QString beginnText = a.start.toString(QStringLiteral("hh:mm"));
            const int folge = gleicherBeginn[beginnText]++;
            zeileFuer(*buchungen, buchungZeile, tIst, QStringLiteral("arbeit|%1|%2|%3").arg(basis, beginnText).arg(folge));
            buchungen->setValue(n(I::ist_nperid), person);
            buchungen->setValue(n(I::ist_ddatum), ende);
            buchungen->setValue(n(I::ist_nart), 2);
            buchungen->setValue(n(I::ist_tbeginn), beginn);
            buchungen->setValue(n(I::ist_naziid), tagId);
            buchungen->setValue(n(I::ist_naufid), aufid);
            buchungen->setValue(n(I::ist_nfarid), 0);
            buchungen->setValue(n(I::ist_narbid), a.schritt);
            buchungen->setValue(n(I::ist_nkosid), kosid);
            buchungen->setValue(n(I::ist_cpos), marke6);
            buchungen->setValue(n(I::ist_ddatum2), beginn);
            buchungen->setValue(n(I::ist_nte), db::Value::numeric(a.zeit, 4));
            const int buchung = buchungen->position();
            ++b.buchungen;

            qint64 planId = 0;
            if (const auto p = planerPlan.find({person, tag, a.schritt, aufid}); p != planerPlan.end()) {
                // The planner's plan: the booking joins it and adds its hours.
                plaene->go(p->second);
                planId = plaene->id();
                planerZuwachs[planId] += a.zeit;
                plaene->setValue(n(T::tag_tist), db::Value::numeric(runden2(plaene->value(n(T::tag_tist)).toDouble() + a.zeit), 2));
                herkunft.anteilSetzen(tTag, planId, runden2(planerZuwachs.value(planId)));
            } else {
                zeileFuer(*plaene, planZeile, tTag,
                          QStringLiteral("plan|%1|%2|%3").arg(basis).arg(a.schritt).arg(aufid));
                planId = plaene->id();
                const bool erster = !eigenePlaene.contains(planId);
                eigenePlaene.insert(planId);
                plaene->setValue(n(T::tag_dfert), tag);
                plaene->setValue(n(T::tag_nperid1), person);
                plaene->setValue(n(T::tag_narbid), a.schritt);
                plaene->setValue(n(T::tag_naufid), aufid);
                const double vorher = erster ? 0 : plaene->value(n(T::tag_tist)).toDouble();
                plaene->setValue(n(T::tag_tist), db::Value::numeric(runden2(vorher + a.zeit), 2));
                if (erster)
                    ++b.tagesplaene;
            }
            buchungen->go(buchung);
            buchungen->setValue(n(I::ist_ntagid), planId);
        }
    }

    if (auftrag.vorDemSchreiben)
        auftrag.vorDemSchreiben();
    const db::CommitResult r = s.commitAll();
    if (!r.ok) {
        s.revertAll();
        b.tage = b.buchungen = b.tagesplaene = 0;
        return b.fehler(QStringLiteral("Der Terminalimport wurde nicht gespeichert, es wurde nichts geändert: %1")
                            .arg(r.conflicts.empty() ? r.error : r.conflictText()));
    }
    b.meldungen << QStringLiteral("Terminalimport %1 bis %2: %3 Arbeitstage angelegt, %4 Buchungen und %5 Tagespläne geschrieben.")
                       .arg(von.toString(QStringLiteral("dd.MM.yyyy")), bis.toString(QStringLiteral("dd.MM.yyyy")))
                       .arg(b.tage)
                       .arg(b.buchungen)
                       .arg(b.tagesplaene);
    return b;
}

}  // namespace mivo::zeit::importe
